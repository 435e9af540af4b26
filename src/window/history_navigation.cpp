#include "window/history_navigation.h"

#include <QCompleter>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QShortcut>
#include <QStringListModel>
#include <QWidget>

#include <utility>

#include "window/qt_text.h"
#include "window/table_grid.h"

namespace zorvek::window {

HistoryNavigation::HistoryNavigation(QWidget* root, QLineEdit* entry, const TableGrid& grid,
                                     ShowEntry show_entry, Busy busy, QObject* parent)
    : QObject(parent),
      root_(root),
      entry_(entry),
      grid_(grid),
      show_entry_(std::move(show_entry)),
      busy_(std::move(busy)),
      words_(new QStringListModel(this)),
      completer_(new QCompleter(words_, this)) {
  completer_->setCaseSensitivity(Qt::CaseInsensitive);
  completer_->setCompletionMode(QCompleter::PopupCompletion);
  entry->setCompleter(completer_);
  bind_keys(root);
  // The mouse's side buttons reach whichever widget is under the pointer,
  // which may accept them; watching the application sees them first.
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

HistoryNavigation::~HistoryNavigation() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

void HistoryNavigation::bind_keys(QWidget* root) {
  // Alt+Left and Alt+Right as in browsers; Ctrl+[ and Ctrl+] are Command+[
  // and Command+] on macOS, where Qt maps Ctrl to the Command key.
  struct Binding {
    QKeySequence keys;
    bool (HistoryNavigation::*action)();
  };
  const Binding bindings[] = {
      {QKeySequence(Qt::ALT | Qt::Key_Left), &HistoryNavigation::go_back},
      {QKeySequence(Qt::CTRL | Qt::Key_BracketLeft), &HistoryNavigation::go_back},
      {QKeySequence(Qt::ALT | Qt::Key_Right), &HistoryNavigation::go_forward},
      {QKeySequence(Qt::CTRL | Qt::Key_BracketRight), &HistoryNavigation::go_forward},
  };
  for (const Binding& binding : bindings) {
    auto* shortcut = new QShortcut(binding.keys, root);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this,
            [this, action = binding.action] { (this->*action)(); });
  }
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

QStringList HistoryNavigation::completion_words() const {
  return words_->stringList();
}

bool HistoryNavigation::is_inside_root(const QObject* target) const {
  const auto* widget = qobject_cast<const QWidget*>(target);
  if (widget == nullptr || root_.isNull()) return false;
  return widget == root_ || root_->isAncestorOf(widget);
}

bool HistoryNavigation::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) &&
      is_inside_root(watched)) {
    const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
    if (button != Qt::BackButton && button != Qt::ForwardButton) {
      return QObject::eventFilter(watched, event);
    }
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
  return QObject::eventFilter(watched, event);
}

}  // namespace zorvek::window
