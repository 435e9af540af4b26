#include "window/main_window.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>
#include <variant>

#include "lookup/failure_sentence.h"
#include "lookup/messages.h"
#include "lookup/text.h"
#include "unicode/unicode.h"
#include "window/choice_bar.h"
#include "window/clipboard_watch.h"
#include "window/copy_action.h"
#include "window/elided_label.h"
#include "window/fitting_scroll_area.h"
#include "window/fonts.h"
#include "window/history_navigation.h"
#include "window/keyboard_access.h"
#include "window/lookup_history.h"
#include "window/lookup_input_guard.h"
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
  lookup_worker_.setMaxThreadCount(1);
  input_guard_ = new LookupInputGuard(this, [this] { cancel_lookup(); }, this);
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

MainWindow::~MainWindow() {
  cancel_.cancel();
  lookup_worker_.waitForDone();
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

  lemma_label_ = new ElidedLabel(this);
  lemma_label_->setFont(make_font(kLemmaFont));
  lemma_label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  lemma_label_->setObjectName(QStringLiteral("lemma_label"));
  add_padded(container, lemma_label_, {10, 0, 10, 4});

  sizer_frame_ = new QWidget(this);
  sizer_frame_->setObjectName(QStringLiteral("sizer_frame"));
  add_padded(container, sizer_frame_, {10, 0, 10, 4});

  // The table scrolls when the screen is too small for it, so that the
  // rest of the window stays on screen.
  table_frame_ = new QWidget;
  table_frame_->setObjectName(QStringLiteral("table_frame"));
  table_scroll_ = new FittingScrollArea(table_frame_, true, this);
  table_scroll_->setObjectName(QStringLiteral("table_scroll_area"));
  table_frame_->installEventFilter(this);
  container->addWidget(table_scroll_, 1);

  // The choice bar keeps its own padding, so that it takes no room at all
  // while hidden.
  homonym_frame_ = new ChoiceBar(this);
  container->addWidget(homonym_frame_);
  suggestion_frame_ = new ChoiceBar(this, lookup::messages::kSuggestionsLabel,
                                    QStringLiteral("suggestion_frame"));
  container->addWidget(suggestion_frame_);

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
  const auto busy = [this] { return lookup_running(); };
  history_ = new HistoryNavigation(
      this, entry_, *grid_, [this](const HistoryEntry& entry) { show_history_entry(entry); }, busy,
      this);
  table_copy_ = new TableCopy(this, *grid_, status_, this);
  connect(table_copy_, &TableCopy::table_copied, clipboard_, &ClipboardWatch::ignore_own_copy);
  zoom_ = new Zoom(this, table_frame_, *grid_, this);
  // Sizes that follow from a font: the field's 20 characters and the height
  // of the text lines while they are empty.
  connect(zoom_, &Zoom::zoom_changed, this, [this] {
    set_width_chars(entry_, kEntryWidthChars);
    for (QLabel* line : {static_cast<QLabel*>(lemma_label_), status_})
      line->setMinimumHeight(QFontMetrics(line->font()).height());
    schedule_fit();
  });
  keyboard_ = new KeyboardAccess(this, entry_, *grid_, busy, this);
  name_top_bar_for_accessibility(entry_, fetch_button_);
}

void MainWindow::on_enter() {
  get_declension();
}

void MainWindow::start_lookup(LookupJob job, Presenter present) {
  state_ = LookupState::in_flight;
  cancel_ = lookup::CancelToken();
  set_busy(true);
  ++workers_in_flight_;
  auto* watcher = new QFutureWatcher<lookup::LookupOutcome>(this);
  connect(watcher, &QFutureWatcherBase::finished, this,
          [this, watcher, present = std::move(present), cancel = cancel_] {
            --workers_in_flight_;
            watcher->deleteLater();
            // A cancelled lookup was already ended when Escape was pressed;
            // its late outcome is dropped.
            if (!cancel.cancelled()) on_lookup_finished(watcher->result(), present);
          });
  // The core is synchronous and knows no Qt: the worker runs it as it is.
  // LookupService (ORIGINAL_QUERY_WORD included) is only touched by the
  // worker while a lookup is in flight: this thread ignores all input then,
  // and reads the service again only when presenting, after the worker is
  // done. A cancelled lookup may still run while this thread is idle, but
  // idle handlers never touch the service, and the next lookup waits on the
  // one worker thread until it has ended.
  watcher->setFuture(QtConcurrent::run(
      &lookup_worker_, [job = std::move(job), cancel = cancel_] { return job(cancel); }));
}

void MainWindow::on_lookup_finished(const lookup::LookupOutcome& outcome,
                                    const Presenter& present) {
  state_ = LookupState::presenting;
  set_busy(false);
  present(outcome);
  // Widgets made while presenting are shown by their layouts once control is
  // back in the event loop; the window measures them after that.
  QTimer::singleShot(0, this, [this] {
    fit_to_contents();
    end_lookup();
  });
}

void MainWindow::set_busy(bool busy) {
  if (busy) {
    input_guard_->engage();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    status_->setText(to_qstring(kBusyStatus));
    clipboard_->pause();
  } else {
    input_guard_->release();
    QGuiApplication::restoreOverrideCursor();
    if (status_->text() == to_qstring(kBusyStatus)) status_->clear();
  }
}

void MainWindow::end_lookup() {
  state_ = LookupState::idle;
  clipboard_->resume();
  emit lookup_ended();
}

void MainWindow::cancel_lookup() {
  if (state_ != LookupState::in_flight) return;
  cancel_.cancel();
  set_busy(false);
  show_status_for(to_qstring(kCancelledStatus), kCancelledStatusMs);
  end_lookup();
}

void MainWindow::show_status_for(const QString& text, int ms) {
  status_->setText(text);
  QTimer::singleShot(ms, status_, [status = status_, text] {
    if (status->text() == text) status->clear();
  });
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The program ends once the window is closed; a lookup on its way is
  // abandoned rather than waited for (see run_zorvek).
  if (worker_busy()) cancel_.cancel();
  QWidget::closeEvent(event);
}

void MainWindow::get_declension() {
  if (lookup_running()) return;
  const std::string text = to_utf8(entry_->text());
  const auto present = [this](const lookup::LookupOutcome& outcome) {
    // A box shows over what was on show before; the view changes once it is
    // dismissed.
    report(word_outcome_report(outcome));
    present_word_outcome(outcome);
  };
  // An empty word sends nothing: its warning needs no worker.
  if (unicode::trim(text).empty()) {
    state_ = LookupState::presenting;
    present(lookup_.word_lookup(text));
    end_lookup();
    return;
  }
  start_lookup(
      [this, text](const lookup::CancelToken& cancel) { return lookup_.word_lookup(text, cancel); },
      present);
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
            QString text = to_qstring(lookup::messages::kFailurePrefix) +
                           to_qstring(failure.description);
            // For the common kinds, one sentence a Japanese reader
            // understands follows the description.
            if (const std::string sentence = lookup::failure_sentence(failure); !sentence.empty())
              text += QStringLiteral("\n\n") + to_qstring(sentence);
            return MessageBoxReport{QMessageBox::Critical, QStringLiteral("エラー"), text};
          },
          [](const auto&) -> Report { return {}; },
      },
      outcome);
}

void MainWindow::present_word_outcome(const lookup::LookupOutcome& outcome) {
  // The suggestions of an earlier word go with every presentation.
  show_suggestions({});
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
                   set_base_form({});
                   show_suggestions(choices.suggestions);
                 },
                 [this](const lookup::NotFoundOutcome& not_found) {
                   grid_->clear_table_frame();
                   set_base_form({});
                   _clear_homonyms();
                   show_suggestions(not_found.suggestions);
                 },
                 // Input errors and failures leave the view as it was.
                 [](const auto&) {},
             },
             outcome);
}

void MainWindow::on_choice(const lookup::HomonymItem& item) {
  if (lookup_running()) return;
  start_lookup(
      [this, item](const lookup::CancelToken& cancel) {
        return lookup_.choice_lookup(item, cancel);
      },
      [this](const lookup::LookupOutcome& outcome) {
        report(choice_outcome_report(outcome));
        show_suggestions({});
        if (const auto* table = std::get_if<lookup::TableOutcome>(&outcome)) {
          show_table(*table, lookup_.original_query_word());
        }
        // The bar goes whatever happened, once the outcome is in: a
        // cancelled choice leaves it on show and usable.
        _clear_homonyms();
      });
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
  if (lookup_running()) return;
  present_table(entry.rows, entry.highlight_word, entry.base_form);
  _clear_homonyms();
  show_suggestions({});
  entry_->setText(to_qstring(entry.field_word));
  schedule_fit();
}

void MainWindow::set_base_form(const std::string& base_form) {
  const std::string normalized = lookup::_normalize_spaces(base_form);
  if (normalized.empty()) {
    lemma_label_->set_full_text({});
  } else {
    lemma_label_->set_full_text(to_qstring(lookup::messages::kBaseFormPrefix) +
                                to_qstring(normalized));
  }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // The table changed its size outside a presentation (a grip was dragged).
  if (watched == table_frame_ && event->type() == QEvent::LayoutRequest &&
      state_ == LookupState::idle)
    schedule_fit();
  return QWidget::eventFilter(watched, event);
}

void MainWindow::schedule_fit() {
  if (fit_scheduled_) return;
  fit_scheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    fit_scheduled_ = false;
    fit_to_contents();
  });
}

void MainWindow::fit_to_contents() {
  // An empty table area takes no room: the choice bar then stands right
  // under the grips.
  table_scroll_->setVisible(!grid_->cell_widgets().empty());
  if (QLayout* table_layout = table_frame_->layout()) table_layout->activate();
  table_scroll_->updateGeometry();
  layout()->invalidate();
  layout()->activate();
  QSize wanted = sizeHint();

  const QScreen* shown_on = screen();
  if (shown_on == nullptr) return;
  const QRect available = shown_on->availableGeometry();
  const QSize decoration = frameGeometry().size() - geometry().size();
  const QSize room = available.size() - decoration;
  // Where the table scrolls one way, its bar takes room the other way.
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  if (wanted.height() > room.height()) wanted.rwidth() += bar;
  if (wanted.width() > room.width()) wanted.rheight() += bar;
  wanted = wanted.boundedTo(room).expandedTo(minimumSizeHint());

  // A width the user chose stays while the contents fit in it.
  if (fitted_width_ >= 0 && width() != fitted_width_) user_width_ = width();
  if (user_width_ >= wanted.width() && user_width_ <= room.width()) {
    wanted.setWidth(user_width_);
  } else {
    user_width_ = -1;
  }
  resize(wanted);
  fitted_width_ = wanted.width();

  // Keep the whole window on its screen.
  const QRect frame(frameGeometry().topLeft(), wanted + decoration);
  const int x = std::clamp(frame.left(), available.left(), available.right() - frame.width() + 1);
  const int y = std::clamp(frame.top(), available.top(), available.bottom() - frame.height() + 1);
  if (x != frame.left() || y != frame.top()) move(x, y);
}

void MainWindow::_clear_homonyms() {
  homonym_frame_->clear_choices();
}

void MainWindow::show_suggestions(const std::vector<std::string>& words) {
  if (words.empty()) {
    suggestion_frame_->clear_choices();
    return;
  }
  suggestion_frame_->show_buttons(words, [this, words](std::size_t index) {
    if (lookup_running()) return;
    entry_->setText(to_qstring(words[index]));
    get_declension();
  });
}

}  // namespace zorvek::window
