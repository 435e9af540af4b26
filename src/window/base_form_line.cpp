#include "window/base_form_line.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>

#include <algorithm>

namespace zorvek::window {
namespace {

constexpr int kButtonGap = 4;
// The label's width hint is its text's advance rounded to whole pixels; a
// fraction of a pixel short of it, the label would elide its last letters.
constexpr int kRoundingSlack = 2;

}  // namespace

BaseFormLine::BaseFormLine(QLabel* label, QWidget* button, QWidget* parent)
    : QWidget(parent), label_(label), button_(button) {
  label->setParent(this);
  button->setParent(this);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QSize BaseFormLine::sizeHint() const {
  // The label's height alone: the button is made to fit into it.
  return {0, label_ ? label_->minimumSizeHint().height() : 0};
}

QSize BaseFormLine::minimumSizeHint() const {
  return sizeHint();
}

bool BaseFormLine::event(QEvent* event) {
  // A child changed its text, font or visibility.
  if (event->type() == QEvent::LayoutRequest) {
    updateGeometry();
    place();
  }
  return QWidget::event(event);
}

void BaseFormLine::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void BaseFormLine::place() {
  if (!label_ || !button_) return;
  const int line_height = height();
  const bool with_button = !button_->isHidden();
  const int button_room = with_button ? line_height + kButtonGap : 0;
  const int text_width = label_->text().isEmpty() ? 0 : label_->sizeHint().width() + kRoundingSlack;
  const int label_width = std::clamp(text_width, 0, std::max(0, width() - button_room));
  label_->setGeometry(0, 0, label_width, line_height);
  if (with_button) {
    if (auto* tool = qobject_cast<QAbstractButton*>(button_.data()))
      tool->setIconSize(QSize(line_height - 6, line_height - 6));
    button_->setGeometry(label_width + kButtonGap, 0, line_height, line_height);
  }
}

}  // namespace zorvek::window
