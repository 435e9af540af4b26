#include "window/choice_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <utility>

#include "lookup/messages.h"
#include "lookup/shown_line.h"
#include "window/fitting_scroll_area.h"
#include "window/fonts.h"
#include "window/qt_text.h"

namespace zorvek::window {

namespace {

// Groove relief, 8 px of padding across and 2 px up and down.
constexpr char kChoiceButtonStyle[] =
    "QPushButton { border: 2px groove palette(mid); background-color: palette(button);"
    " padding: 2px 8px; }"
    "QPushButton:pressed { background-color: palette(midlight); }";

QPushButton* make_choice_button(const std::string& utf8, QWidget* parent) {
  // "&" would otherwise mark a keyboard mnemonic and vanish from the text.
  auto text = to_qstring(lookup::shown_line(utf8));
  text.replace(QLatin1Char('&'), QStringLiteral("&&"));
  auto* button = new QPushButton(text, parent);
  button->setFont(make_font(kChoiceButtonFont));
  button->setAutoDefault(false);
  return button;
}

}  // namespace

ChoiceBar::ChoiceBar(QWidget* parent, std::string_view label_text, const QString& object_name)
    : QFrame(parent), label_text_(label_text) {
  setObjectName(object_name);
  auto* layout = new QVBoxLayout(this);
  // 10 px either side and 6 px below the bar.
  layout->setContentsMargins(10, 0, 10, 6);
  layout->setSpacing(0);
  hide();
}

void ChoiceBar::show_choices(const std::vector<analysis::HomonymItem>& items,
                             const ChoiceHandler& on_choice) {
  // One handler for the whole bar; each button keeps its own item only, so
  // a page with thousands of entries costs no more than its shown buttons.
  const auto handler = std::make_shared<const ChoiceHandler>(on_choice);
  QWidget* row_widget = start_row();
  const std::size_t shown = std::min(items.size(), kMaxChoiceButtons);
  for (std::size_t i = 0; i < shown; ++i) {
    add_button(row_widget, items[i].lemma_text, [handler, item = items[i]] { (*handler)(item); });
  }
  finish_row(row_widget, items.size() - shown);
}

void ChoiceBar::show_buttons(const std::vector<std::string>& texts, const PressHandler& on_press) {
  const auto handler = std::make_shared<const PressHandler>(on_press);
  QWidget* row_widget = start_row();
  const std::size_t shown = std::min(texts.size(), kMaxChoiceButtons);
  for (std::size_t i = 0; i < shown; ++i)
    add_button(row_widget, texts[i], [handler, i] { (*handler)(i); });
  finish_row(row_widget, texts.size() - shown);
}

QWidget* ChoiceBar::start_row() {
  clear_choices();
  auto* contents = new QWidget(this);
  auto* column = new QVBoxLayout(contents);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* label = new QLabel(to_qstring(label_text_), contents);
  label->setFont(make_font(kChoiceLabelFont));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  column->addWidget(label, 0, Qt::AlignLeft);

  // One row, left to right: 4 px below the label, each button with 2 px
  // above and below and 8 px to its right. A row wider than the window
  // scrolls sideways.
  auto* row_widget = new QWidget;
  // One style sheet for the row rather than one per button: Qt polishes a
  // widget with a style sheet of its own apart from every other.
  row_widget->setStyleSheet(QString::fromLatin1(kChoiceButtonStyle));
  auto* row = new QHBoxLayout(row_widget);
  row->setContentsMargins(0, 2, 8, 2);
  row->setSpacing(8);
  column->addSpacing(4);
  column->addWidget(new FittingScrollArea(row_widget, false, contents));
  contents_ = contents;
  return row_widget;
}

void ChoiceBar::add_button(QWidget* row_widget, const std::string& text,
                           std::function<void()> on_click) {
  QPushButton* button = make_choice_button(text, row_widget);
  connect(button, &QPushButton::clicked, this, std::move(on_click));
  row_widget->layout()->addWidget(button);
}

void ChoiceBar::finish_row(QWidget* row_widget, std::size_t left_out) {
  auto* row = static_cast<QHBoxLayout*>(row_widget->layout());
  if (left_out > 0) {
    auto* more = new QLabel(QStringLiteral("ほか %1 件").arg(left_out), row_widget);
    more->setObjectName(QStringLiteral("more_choices"));
    more->setFont(make_font(kChoiceButtonFont));
    more->setTextFormat(Qt::PlainText);
    row->addWidget(more);
  }
  row->addStretch(1);
  layout()->addWidget(contents_);
  contents_->show();
  show();
}

void ChoiceBar::clear_choices() {
  if (QWidget* contents = contents_) {
    contents->hide();
    layout()->removeWidget(contents);
    contents->deleteLater();
    contents_ = nullptr;
  }
  hide();
}

QLabel* ChoiceBar::choice_label() const {
  return contents_ ? contents_->findChild<QLabel*>() : nullptr;
}

QLabel* ChoiceBar::more_label() const {
  return contents_ ? contents_->findChild<QLabel*>(QStringLiteral("more_choices")) : nullptr;
}

std::vector<QPushButton*> ChoiceBar::choice_buttons() const {
  if (!contents_) return {};
  const auto buttons = contents_->findChildren<QPushButton*>();
  return {buttons.begin(), buttons.end()};
}

}  // namespace zorvek::window
