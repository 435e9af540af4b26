#include "window/status_line.h"

#include <QFontMetrics>
#include <QTimer>

#include <algorithm>

namespace zorvek::window {

namespace {

// One text of each script the line meets: the tallest sets the line's
// height. A line is as tall as the fonts its text is drawn in, whatever the
// glyphs, so one Japanese text stands for all; each more would only load
// glyphs of the Japanese font that nothing shows yet.
constexpr const char16_t* kHeightSamples[] = {
    u"Ag",
    u"ŽÁĚÝŮ ščřžýáíéů gjpqy",
    u"取得中…",
};

}  // namespace

StatusLine::StatusLine(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
}

StatusLine::Id StatusLine::post(Message message) {
  const Id id = ++last_id_;
  const std::chrono::milliseconds lifetime = message.lifetime;
  // New work outdates the reports of what happened before it: none of them
  // comes back once the work is done.
  if (message.kind == Kind::progress)
    std::erase_if(posted_,
                  [](const Posted& posted) { return posted.message.kind == Kind::report; });
  posted_.push_back({id, std::move(message)});
  if (lifetime.count() > 0) QTimer::singleShot(lifetime, this, [this, id] { withdraw(id); });
  show_foremost();
  return id;
}

void StatusLine::update(Id id, const QString& text) {
  const auto found = std::find_if(posted_.begin(), posted_.end(),
                                  [id](const Posted& posted) { return posted.id == id; });
  if (found == posted_.end()) return;
  found->message.text = text;
  show_foremost();
}

void StatusLine::withdraw(Id id) {
  std::erase_if(posted_, [id](const Posted& posted) { return posted.id == id; });
  show_foremost();
}

// Messages are kept in the order they were posted: the last of the highest
// kind is the newest of them.
void StatusLine::show_foremost() {
  const Posted* foremost = nullptr;
  for (const Posted& posted : posted_) {
    if (foremost == nullptr || posted.message.kind >= foremost->message.kind) foremost = &posted;
  }
  const QString text = foremost == nullptr ? QString() : foremost->message.text;
  if (text == this->text()) return;
  setText(text);
  emit text_changed(text);
}

void StatusLine::keep_still() {
  const QString shown = text();
  // Measured free of the height kept at the last font size.
  setMinimumHeight(0);
  setMaximumHeight(QWIDGETSIZE_MAX);
  int height = QFontMetrics(font()).height();
  for (const char16_t* sample : kHeightSamples) {
    setText(QString::fromUtf16(sample));
    height = std::max(height, sizeHint().height());
  }
  setText(shown);
  setFixedHeight(height);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

}  // namespace zorvek::window
