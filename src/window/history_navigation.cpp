#include "window/history_navigation.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStringListModel>
#include <QTimer>

#include <utility>

#include "window/qt_text.h"
#include "window/table_grid.h"

namespace zorvek::window {

HistoryNavigation::HistoryNavigation(QLineEdit* entry, const TableGrid& grid, ShowEntry show_entry,
                                     Busy busy, QObject* parent)
    : QObject(parent),
      entry_(entry),
      grid_(grid),
      show_entry_(std::move(show_entry)),
      busy_(std::move(busy)),
      words_(new QStringListModel(this)),
      completer_(new QCompleter(words_, this)) {
  completer_->setCaseSensitivity(Qt::CaseInsensitive);
  completer_->setCompletionMode(QCompleter::PopupCompletion);
  entry->setCompleter(completer_);
  // After the completer's own filter on its list, so that this one comes
  // first.
  completer_->popup()->installEventFilter(this);
}

bool HistoryNavigation::eventFilter(QObject* watched, QEvent* event) {
  QAbstractItemView* list = completer_->popup();
  if (watched != list || event->type() != QEvent::MouseButtonPress || entry_.isNull())
    return QObject::eventFilter(watched, event);
  const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
  if (list->geometry().contains(at)) return QObject::eventFilter(watched, event);
  auto* button = qobject_cast<QAbstractButton*>(QApplication::widgetAt(at));
  if (button == nullptr || button->window() != entry_->window() || !button->isEnabled())
    return QObject::eventFilter(watched, event);
  list->hide();
  // Once the list's press has been handled: the button may start a lookup.
  QTimer::singleShot(0, button, [button] { button->click(); });
  return true;
}

void HistoryNavigation::record(HistoryEntry entry) {
  const QString word = to_qstring(entry.field_word);
  history_.record(std::move(entry));
  offer_word(word);
}

bool HistoryNavigation::go_back() {
  if (busy_ && busy_()) return false;
  // Every table drawn is recorded or comes from here, so a table on show is
  // the current entry.
  if (grid_.shown_rows().empty() && history_.current() != nullptr) return show(history_.current());
  return show(history_.back());
}

bool HistoryNavigation::go_forward() {
  if (busy_ && busy_()) return false;
  return show(history_.forward());
}

bool HistoryNavigation::show(const HistoryEntry* entry) {
  if (entry == nullptr) return false;
  show_entry_(*entry);
  return true;
}

void HistoryNavigation::offer_word(const QString& word) {
  if (word.isEmpty()) return;
  QStringList words = words_->stringList();
  words.removeAll(word);
  words.prepend(word);
  words_->setStringList(words);
}

void HistoryNavigation::follow_field_font() {
  // The list's rows take their height from the font; the list is as wide
  // as the field, and a word too long for it ends in "…".
  if (entry_) completer_->popup()->setFont(entry_->font());
}

QStringList HistoryNavigation::completion_words() const {
  return words_->stringList();
}

bool HistoryNavigation::take_input(QWidget* /*target*/, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) return false;
  const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
  if (button != Qt::BackButton && button != Qt::ForwardButton) return false;
  // The press acts; its release is taken too, so that no widget sees half
  // a click.
  if (type == QEvent::MouseButtonPress) {
    if (button == Qt::BackButton) {
      go_back();
    } else {
      go_forward();
    }
  }
  return true;
}

}  // namespace zorvek::window
