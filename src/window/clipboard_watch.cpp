#include "window/clipboard_watch.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>

#include "window/pasteboard_change_count.h"
#include "window/qt_text.h"

namespace zorvek::window {
namespace {

// The clipboard's text, or empty when it holds none (nothing, or only an
// image).
QString clipboard_text() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return {};
  const QMimeData* data = clipboard->mimeData();
  if (data == nullptr || !data->hasText()) return {};
  return data->text();
}

// A flat button in `colour` with black text whatever the palette, so that a
// dark theme never puts light text on it.
QString button_style(const char* colour) {
  return QStringLiteral("QPushButton { background-color: %1; color: black;"
                        " border: 1px solid gray; border-radius: 3px; padding: 3px 8px; }"
                        "QPushButton:pressed { border-color: black; }")
      .arg(QLatin1String(colour));
}

}  // namespace

ClipboardWatch::ClipboardWatch(QPushButton* btn_clipboard, QLineEdit* entry, QObject* parent)
    : QObject(parent), btn_clipboard_(btn_clipboard), entry_(entry) {
  if (btn_clipboard_ != nullptr)
    connect(btn_clipboard_, &QPushButton::clicked, this, &ClipboardWatch::toggle_clipboard);
  show_state();
  poll_timer_.setSingleShot(true);
  poll_timer_.setInterval(kClipboardPollMs);
  connect(&poll_timer_, &QTimer::timeout, this, &ClipboardWatch::check_clipboard);
  // Some platforms (Wayland) let only the focused application read the
  // clipboard, so the timer may have seen nothing while the user was copying
  // elsewhere: read once more on coming back.
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
      if (s == Qt::ApplicationActive && clipboard_on_ && !paused_) take_clipboard();
    });
  }
}

void ClipboardWatch::show_state() {
  if (btn_clipboard_.isNull()) return;
  if (clipboard_on_) {
    btn_clipboard_->setText(QStringLiteral("クリップボード：ON"));
    btn_clipboard_->setStyleSheet(button_style("lightgreen"));
  } else {
    btn_clipboard_->setText(QStringLiteral("クリップボード：OFF"));
    btn_clipboard_->setStyleSheet(button_style("lightgray"));
  }
}

void ClipboardWatch::toggle_clipboard() {
  clipboard_on_ = !clipboard_on_;
  show_state();
  if (clipboard_on_) {
    check_clipboard();
  } else {
    poll_timer_.stop();
    poll_waiting_ = false;
  }
}

void ClipboardWatch::pause() {
  paused_ = true;
}

void ClipboardWatch::resume() {
  paused_ = false;
  if (!poll_waiting_) return;
  poll_waiting_ = false;
  check_clipboard();
}

void ClipboardWatch::check_clipboard() {
  if (!clipboard_on_) return;
  emit poll_due();
  // The poll waits for the lookup, and the next is scheduled once it ran.
  if (paused_) {
    poll_waiting_ = true;
    return;
  }
  take_clipboard();
  poll_timer_.start();
}

void ClipboardWatch::ignore_own_copy(const QString& text) {
  last_clipboard_ = trimmed_text(text);
}

bool ClipboardWatch::clipboard_may_have_changed() {
#ifdef __APPLE__
  // From macOS 15.4 reading the general pasteboard without a user action may
  // alert the user; its change count tells whether anything was written
  // since the last read. Qt's other platforms there (offscreen in the tests)
  // keep a clipboard of their own, which the count does not follow.
  if (QGuiApplication::platformName() == QLatin1String("cocoa")) {
    const long count = general_pasteboard_change_count();
    if (count == last_change_count_) return false;
    last_change_count_ = count;
  }
#endif
  return true;
}

void ClipboardWatch::take_clipboard() {
  if (!clipboard_may_have_changed()) return;
  const QString text = trimmed_text(clipboard_text());
  if (text.isEmpty() || text == last_clipboard_) return;
  last_clipboard_ = text;
  if (!entry_.isNull()) entry_->setText(text);
}

}  // namespace zorvek::window
