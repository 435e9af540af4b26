#include "window/whole_table.h"

#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>

#include <utility>

#include "window/fonts.h"
#include "window/qt_text.h"
#include "window/table_grid.h"

namespace zorvek::window {

QPushButton* make_whole_table_button(QWidget* parent) {
  auto* button = new QPushButton(to_qstring(kWholeTableButtonText), parent);
  button->setObjectName(QStringLiteral("btn_whole_table"));
  button->setFont(make_font(kClipboardButtonFont));
  button->setCheckable(true);
  button->setAutoDefault(false);
  // Its key (see the class) reaches it from the keyboard; Tab keeps to the
  // word field and the buttons of the top bar.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

WholeTable::WholeTable(QWidget* root, QPushButton* button, TableGrid& grid, StatusLine* status,
                       QObject* parent)
    : QObject(parent), button_(button), grid_(grid), status_(status) {
  // The button's own check state follows the view, not the click.
  connect(button, &QPushButton::clicked, this, [this] { toggle(); });
  // T for the whole Table (全体, zentai). Neither Ctrl+Shift+T nor
  // Command+Shift+T means anything to the word field.
  auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T), root);
  shortcut->setContext(Qt::WindowShortcut);
  shortcut->setAutoRepeat(false);
  connect(shortcut, &QShortcut::activated, this, &WholeTable::toggle);
}

void WholeTable::toggle() {
  on_ = !on_;
  if (button_) button_->setChecked(on_);
  if (table_on_show() != nullptr) draw();
  emit view_changed(on_);
}

void WholeTable::show_table(TableOnShow table) {
  if (!table.whole) table.whole = table.usual;
  table_ = std::move(table);
  draw();
}

const TableOnShow* WholeTable::table_on_show() const {
  // The grid empties its area for choices and for a word not found; the
  // table kept here has then gone from the screen too.
  if (!table_.usual || grid_.shown_rows().empty()) return nullptr;
  return &table_;
}

void WholeTable::draw() {
  grid_.show_rows(on_ ? table_.whole : table_.usual);
  if (!on_) return;
  if (const std::string note = lookup::hidden_part_note(table_.hidden); !note.empty())
    if (status_) status_->post_report(to_qstring(note), kHiddenPartStatusTime);
}

}  // namespace zorvek::window
