// The homonym choice bar (homonym_frame): a label and one button per entry
// that a page offers instead of a table.
#pragma once

#include <QFrame>
#include <QPointer>

#include <functional>
#include <vector>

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
  using ChoiceHandler = std::function<void(const lookup::HomonymItem&)>;

  explicit ChoiceBar(QWidget* parent);

  // Replaces the contents by the label and one button per item, in order,
  // and shows the bar. Pressing a button calls `on_choice` with its item.
  void show_choices(const std::vector<lookup::HomonymItem>& items, const ChoiceHandler& on_choice);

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
  QPointer<QWidget> contents_;
};

}  // namespace zorvek::window
