// A bar of a label and a row of buttons. The homonym choice bar
// (homonym_frame) offers the entries that a page gives instead of a table;
// the same kind of bar offers the words a word typed without diacritics may
// stand for ("もしかして：").
#pragma once

#include <QFrame>
#include <QPointer>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lookup/messages.h"
#include "lookup/types.h"

class QLabel;
class QPushButton;

namespace zorvek::window {

// Buttons beyond this many are left out and counted in a label instead: a
// page with thousands of entry links must not make thousands of widgets.
inline constexpr std::size_t kMaxChoiceButtons = 100;

class ChoiceBar : public QFrame {
  Q_OBJECT

 public:
  using ChoiceHandler = std::function<void(const analysis::HomonymItem&)>;

  using PressHandler = std::function<void(std::size_t index)>;

  // A bar headed by `label_text`, named `object_name`, hidden while empty.
  explicit ChoiceBar(QWidget* parent, std::string_view label_text = lookup::messages::kChoiceLabel,
                     const QString& object_name = QStringLiteral("homonym_frame"));

  // Replaces the contents by the label and one button per item, in order,
  // and shows the bar. Pressing a button calls `on_choice` with its item.
  // Only the first kMaxChoiceButtons items get a button, and only their
  // items are kept.
  void show_choices(const std::vector<analysis::HomonymItem>& items,
                    const ChoiceHandler& on_choice);
  // The same for plain button texts: pressing one calls `on_press` with its
  // index in `texts`.
  void show_buttons(const std::vector<std::string>& texts, const PressHandler& on_press);

  // Removes the contents and hides the bar. Safe from a button's own click
  // handler: the contents vanish at once and are destroyed once control is
  // back in the event loop.
  void clear_choices();

  // The label and buttons on show (none while the bar is empty).
  QLabel* choice_label() const;
  // "ほか N 件" after the last button when entries were left out, else null.
  QLabel* more_label() const;
  std::vector<QPushButton*> choice_buttons() const;

 private:
  // Replaces the contents by the label and an empty row of buttons, which it
  // returns; add_button fills the row, finish_row shows the bar with a note
  // of the entries `left_out`.
  QWidget* start_row();
  void add_button(QWidget* row_widget, const std::string& text, std::function<void()> on_click);
  void finish_row(QWidget* row_widget, std::size_t left_out);

  std::string label_text_;
  QPointer<QWidget> contents_;
};

}  // namespace zorvek::window
