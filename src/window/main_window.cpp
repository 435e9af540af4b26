#include "window/main_window.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <cmath>
#include <iostream>
#include <optional>
#include <variant>

#include "lookup/messages.h"
#include "lookup/text.h"
#include "unicode/unicode.h"
#include "window/choice_bar.h"
#include "window/clipboard_watch.h"
#include "window/copy_action.h"
#include "window/fonts.h"
#include "window/history_navigation.h"
#include "window/keyboard_access.h"
#include "window/lookup_history.h"
#include "window/message_box.h"
#include "window/qt_text.h"
#include "window/query_highlight.h"
#include "window/sizer_bar.h"
#include "window/table_copy.h"
#include "window/table_grid.h"
#include "window/word_selection.h"
#include "window/zoom.h"

namespace zorvek::window {

namespace {

template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};

constexpr int kEntryWidthChars = 20;

// A label whose text is never read as markup and which keeps the height of
// one line while empty.
QLabel* make_text_line(FontSpec font_spec, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setFont(make_font(font_spec));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label->setMinimumHeight(QFontMetrics(label->font()).height());
  return label;
}

// Lays `widget` out in `parent` with room around it, the way padding outside
// a widget works: left, top, right, bottom in pixels.
void add_padded(QBoxLayout* parent, QWidget* widget, QMargins padding, int stretch = 0) {
  auto* box = new QVBoxLayout;
  box->setContentsMargins(padding);
  box->setSpacing(0);
  box->addWidget(widget);
  parent->addLayout(box, stretch);
}

// Sets the word field to `chars` characters of its font, measured as the
// table cells are ("0" with fractional advances), plus the frame and inner
// margins that Qt's own size hint adds.
void set_width_chars(QLineEdit* field, int chars) {
  const int default_text_width =
      QFontMetrics(field->font()).horizontalAdvance(QLatin1Char('x')) * 17;
  const int chrome = field->sizeHint().width() - default_text_width;
  const qreal text_width = QFontMetricsF(field->font()).horizontalAdvance(QLatin1Char('0')) * chars;
  field->setFixedWidth(static_cast<int>(std::ceil(text_width)) + chrome);
}

// While a lookup runs: the busy pointer, and a flag that keeps a second
// lookup from starting inside the first.
class BusyScope {
 public:
  explicit BusyScope(bool& running) : running_(running) {
    running_ = true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~BusyScope() {
    QGuiApplication::restoreOverrideCursor();
    running_ = false;
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  bool& running_;
};

}  // namespace

MainWindow::MainWindow(lookup::LookupService& lookup, QWidget* parent)
    : QWidget(parent), lookup_(lookup) {
  setWindowTitle(to_qstring(kWindowTitle));
  auto* root_layout = new QVBoxLayout(this);
  root_layout->setContentsMargins(0, 0, 0, 0);
  root_layout->setSpacing(0);
  build_top_bar(root_layout);
  build_content_area(root_layout);
  build_status_line(root_layout);
  attach_table_features();
  attach_learner_features();

  // The main Return key, wherever the focus is in the window; the keypad's
  // Enter is a different key and stays unbound.
  return_shortcut_ = new QShortcut(QKeySequence(Qt::Key_Return), this);
  return_shortcut_->setContext(Qt::WindowShortcut);
  return_shortcut_->setAutoRepeat(false);
  connect(return_shortcut_, &QShortcut::activated, this, &MainWindow::on_enter);

  // No element has the keyboard focus at start: the window keeps it itself.
  setFocusPolicy(Qt::ClickFocus);
  setFocus(Qt::OtherFocusReason);
}

void MainWindow::build_top_bar(QVBoxLayout* root_layout) {
  auto* top = new QHBoxLayout;
  top->setContentsMargins(0, 5, 0, 5);
  top->setSpacing(0);

  auto* label = new QLabel(QStringLiteral("単語:"), this);
  label->setFont(make_font(FONT));
  top->addWidget(label);

  entry_ = new QLineEdit(this);
  entry_->setObjectName(QStringLiteral("entry"));
  entry_->setFont(make_font(FONT));
  set_width_chars(entry_, kEntryWidthChars);
  top->addSpacing(5);
  top->addWidget(entry_);
  top->addSpacing(5);

  fetch_button_ = new QPushButton(QStringLiteral("取得"), this);
  fetch_button_->setFont(make_font(FONT));
  fetch_button_->setAutoDefault(false);
  connect(fetch_button_, &QPushButton::clicked, this, &MainWindow::get_declension);
  top->addSpacing(5);
  top->addWidget(fetch_button_);

  btn_clipboard_ = new QPushButton(QStringLiteral("クリップボード：OFF"), this);
  btn_clipboard_->setObjectName(QStringLiteral("btn_clipboard"));
  btn_clipboard_->setFont(make_font(kClipboardButtonFont));
  btn_clipboard_->setAutoDefault(false);
  top->addSpacing(10);
  top->addWidget(btn_clipboard_);
  top->addSpacing(10);
  top->addStretch(1);

  root_layout->addLayout(top);
}

void MainWindow::build_content_area(QVBoxLayout* root_layout) {
  auto* container = new QVBoxLayout;
  container->setContentsMargins(10, 10, 10, 10);
  container->setSpacing(0);

  lemma_label_ = make_text_line(kLemmaFont, this);
  lemma_label_->setObjectName(QStringLiteral("lemma_label"));
  add_padded(container, lemma_label_, {10, 0, 10, 4});

  sizer_frame_ = new QWidget(this);
  sizer_frame_->setObjectName(QStringLiteral("sizer_frame"));
  add_padded(container, sizer_frame_, {10, 0, 10, 4});

  table_frame_ = new QWidget(this);
  table_frame_->setObjectName(QStringLiteral("table_frame"));
  container->addWidget(table_frame_, 1);

  // The choice bar keeps its own padding, so that it takes no room at all
  // while hidden.
  homonym_frame_ = new ChoiceBar(this);
  container->addWidget(homonym_frame_);

  root_layout->addLayout(container, 1);
}

void MainWindow::build_status_line(QVBoxLayout* root_layout) {
  status_ = make_text_line(kStatusFont, this);
  status_->setObjectName(QStringLiteral("status"));
  add_padded(root_layout, status_, {10, 0, 10, 8});
}

void MainWindow::attach_table_features() {
  grid_ = new TableGrid(table_frame_, this);
  sizer_bar_ = new SizerBar(sizer_frame_, *grid_, this);
  connect(grid_, &TableGrid::table_started, sizer_bar_, &SizerBar::build_sizer_bar);
  selection_ = new WordSelection(*grid_, this);
  connect(grid_, &TableGrid::cell_made, this,
          [this](QTextEdit* cell, const lookup::ShownCell& shown) {
            set_up_query_highlight(cell, shown);
            selection_->attach(cell);
          });
  copy_ = new CopyAction(this, *selection_, status_, this);
  clipboard_ = new ClipboardWatch(btn_clipboard_, entry_, this);
}

// History, the whole-table copy, zoom and keyboard access: none of them
// changes anything until the learner uses it.
void MainWindow::attach_learner_features() {
  const auto busy = [this] { return lookup_running_; };
  history_ = new HistoryNavigation(
      this, entry_, *grid_, [this](const HistoryEntry& entry) { show_history_entry(entry); }, busy,
      this);
  table_copy_ = new TableCopy(this, *grid_, status_, this);
  zoom_ = new Zoom(this, table_frame_, *grid_, this);
  // Sizes that follow from a font: the field's 20 characters and the height
  // of the text lines while they are empty.
  connect(zoom_, &Zoom::zoom_changed, this, [this] {
    set_width_chars(entry_, kEntryWidthChars);
    for (QLabel* line : {lemma_label_, status_})
      line->setMinimumHeight(QFontMetrics(line->font()).height());
  });
  keyboard_ = new KeyboardAccess(this, entry_, *grid_, busy, this);
  name_top_bar_for_accessibility(entry_, fetch_button_);
}

void MainWindow::on_enter() {
  get_declension();
}

template <typename Lookup>
lookup::LookupOutcome MainWindow::run_lookup(Lookup&& lookup) {
  BusyScope busy(lookup_running_);
  return lookup();
}

void MainWindow::get_declension() {
  if (lookup_running_) return;
  const lookup::LookupOutcome outcome =
      run_lookup([this] { return lookup_.word_lookup(to_utf8(entry_->text())); });
  // A box shows over what was on show before; the view changes once it is
  // dismissed.
  report(word_outcome_report(outcome));
  present_word_outcome(outcome);
}

MainWindow::Report MainWindow::word_outcome_report(const lookup::LookupOutcome& outcome) {
  return std::visit(
      Overloaded{
          [](const lookup::InputErrorOutcome&) -> Report {
            return MessageBoxReport{QMessageBox::Warning, QStringLiteral("入力エラー"),
                                    to_qstring(lookup::messages::kInputError)};
          },
          [](const lookup::NotFoundOutcome&) -> Report { return not_found_report(); },
          [](const lookup::FailureOutcome& failure) -> Report {
            return MessageBoxReport{QMessageBox::Critical, QStringLiteral("エラー"),
                                    to_qstring(lookup::messages::kFailurePrefix) +
                                        to_qstring(failure.description)};
          },
          [](const auto&) -> Report { return {}; },
      },
      outcome);
}

void MainWindow::present_word_outcome(const lookup::LookupOutcome& outcome) {
  std::visit(Overloaded{
                 [this](const lookup::TableOutcome& table) {
                   show_table(table, table.query_word);
                   _clear_homonyms();
                 },
                 [this](const lookup::ChoicesOutcome& choices) {
                   grid_->clear_table_frame();
                   _clear_homonyms();
                   homonym_frame_->show_choices(
                       choices.items, [this](const lookup::HomonymItem& item) { on_choice(item); });
                   lemma_label_->clear();
                 },
                 [this](const lookup::NotFoundOutcome&) {
                   grid_->clear_table_frame();
                   lemma_label_->clear();
                   _clear_homonyms();
                 },
                 // Input errors and failures leave the view as it was.
                 [](const auto&) {},
             },
             outcome);
}

void MainWindow::on_choice(const lookup::HomonymItem& item) {
  if (lookup_running_) return;
  const lookup::LookupOutcome outcome =
      run_lookup([this, &item] { return lookup_.choice_lookup(item); });
  report(choice_outcome_report(outcome));
  if (const auto* table = std::get_if<lookup::TableOutcome>(&outcome)) {
    show_table(*table, lookup_.original_query_word());
  }
  // The bar goes whatever happened; this button's own handler is still
  // running, which the choice bar allows for.
  _clear_homonyms();
}

MainWindow::Report MainWindow::choice_outcome_report(const lookup::LookupOutcome& outcome) {
  return std::visit(
      Overloaded{
          [](const lookup::TableOutcome&) -> Report { return {}; },
          [](const lookup::NotFoundOutcome&) -> Report { return not_found_report(); },
          [](const lookup::FailureOutcome& failure) -> Report {
            return ErrorStreamReport{std::string(kChoiceFailurePrefix) + failure.description};
          },
          // A choice lookup yields neither; should one come, it is a fault.
          [](const auto&) -> Report {
            return ErrorStreamReport{std::string(kChoiceFailurePrefix) +
                                     "unexpected outcome of a choice lookup"};
          },
      },
      outcome);
}

MainWindow::Report MainWindow::not_found_report() {
  return MessageBoxReport{QMessageBox::Information, QStringLiteral("検索結果"),
                          to_qstring(lookup::messages::kNotFound)};
}

void MainWindow::report(const Report& what) {
  if (const auto* box = std::get_if<MessageBoxReport>(&what)) {
    show_message_box(this, box->icon, box->title, box->text);
  } else if (const auto* line = std::get_if<ErrorStreamReport>(&what)) {
    std::cerr << line->line << '\n';
  }
}

void MainWindow::show_table(const lookup::TableOutcome& table, const std::string& query_word) {
  const std::string highlight = lookup::highlight_word(lookup_.original_query_word(), query_word);
  present_table(table.rows, highlight, table.base_form);
  history_->record({table.rows, table.base_form, highlight,
                    std::string(unicode::trim(to_utf8(entry_->text())))});
}

void MainWindow::present_table(const lookup::TableRows& rows, std::string_view highlight_word,
                               const std::string& base_form) {
  grid_->render_table(rows, highlight_word);
  set_base_form(base_form);
}

void MainWindow::show_history_entry(const HistoryEntry& entry) {
  if (lookup_running_) return;
  present_table(entry.rows, entry.highlight_word, entry.base_form);
  _clear_homonyms();
  entry_->setText(to_qstring(entry.field_word));
}

void MainWindow::set_base_form(const std::string& base_form) {
  const std::string normalized = lookup::_normalize_spaces(base_form);
  if (normalized.empty()) {
    lemma_label_->clear();
  } else {
    lemma_label_->setText(to_qstring(lookup::messages::kBaseFormPrefix) + to_qstring(normalized));
  }
}

void MainWindow::_clear_homonyms() {
  homonym_frame_->clear_choices();
}

}  // namespace zorvek::window
