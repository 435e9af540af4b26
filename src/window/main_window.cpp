// The main window's layout: the top bar, the content area, the status line,
// and the feature units attached to them.
#include "window/main_window.h"

#include <QCompleter>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "lookup/anki_note.h"
#include "lookup/messages.h"
#include "lookup/spoken_form.h"
#include "window/anki_export.h"
#include "window/base_form_line.h"
#include "window/choice_bar.h"
#include "window/clipboard_watch.h"
#include "window/copy_action.h"
#include "window/elided_label.h"
#include "window/fitting_scroll_area.h"
#include "window/fonts.h"
#include "window/history_navigation.h"
#include "window/input_router.h"
#include "window/key_bindings.h"
#include "window/keyboard_access.h"
#include "window/lookup_history.h"
#include "window/lookup_runner.h"
#include "window/qt_text.h"
#include "window/query_highlight.h"
#include "window/self_test.h"
#include "window/sizer_bar.h"
#include "window/speaker.h"
#include "window/status_line.h"
#include "window/table_copy.h"
#include "window/table_grid.h"
#include "window/tooltip_lines.h"
#include "window/whole_table.h"
#include "window/word_selection.h"
#include "window/zoom.h"

namespace zorvek::window {

namespace {

constexpr int kEntryWidthChars = 20;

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

// The style's margin inside a button is a few pixels whatever the font: at a
// larger zoom the text would touch the border. Above 100 % a button keeps
// half a line of its font free on either side of its text; at 100 % and
// below it keeps the style's own width.
void keep_text_off_the_border(QPushButton* button, int zoom_percent) {
  const QFontMetrics metrics(button->font());
  const int padded =
      metrics.horizontalAdvance(button->text()) + metrics.height() +
      2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
  button->setMinimumWidth(zoom_percent > kZoomDefaultPercent ? padded : 0);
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
  attach_learner_features();
  attach_lookup_runner();
  attach_input_route();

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

// Once the window stands on screen, the dictionary behind もしかして is read
// on a thread of its own while the learner types the first word: a table
// lookup started meanwhile runs at once on the lookup worker, and one that
// needs suggestions waits only for the rest of the read.
void MainWindow::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (painted_) return;
  painted_ = true;
  if (const auto& suggester = lookup_.suggester()) suggester->read_in_background();
}

WorkLeft MainWindow::close_down() {
  return {.lookup_worker = runner_->worker_busy(),
          .dictionary_read = dictionary_reading(),
          .speech_engine = speaker_->stop_engine_calls()};
}

bool MainWindow::dictionary_reading() const {
  const auto& suggester = lookup_.suggester();
  return suggester && suggester->reading_in_background();
}

// The route goes first, so that no event reaches the features while they
// are taken down; then the runner, which stops a lookup still running and
// waits for its worker to end.
MainWindow::~MainWindow() {
  delete input_router_;
  delete runner_;
}

void MainWindow::build_top_bar(QVBoxLayout* root_layout) {
  auto* top = new QHBoxLayout;
  top->setContentsMargins(0, 5, 0, 5);
  top->setSpacing(0);

  // The label keeps the margin that every other element of the window
  // keeps from its edge.
  auto* label = new QLabel(QStringLiteral("単語:"), this);
  label->setFont(make_font(FONT));
  top->addSpacing(10);
  top->addWidget(label);

  entry_ = new QLineEdit(this);
  entry_->setObjectName(QStringLiteral("entry"));
  entry_->setFont(make_font(FONT));
  set_width_chars(entry_, kEntryWidthChars);
  top->addSpacing(5);
  top->addWidget(entry_);
  top->addSpacing(5);

  fetch_button_ = new QPushButton(QStringLiteral("取得"), this);
  fetch_button_->setObjectName(QStringLiteral("fetch_button"));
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
  btn_drill_ = make_drill_button(this);
  top->addWidget(btn_drill_);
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
  // The speaker button stands at the end of the base-form line.
  speaker_ = new Speaker(
      this, [this] { return selection_->marked_word(); },
      [this] { return lookup::first_form(grid_->shown_rows()); }, this);
  speaker_->setObjectName(QStringLiteral("speaker"));
  // 全体 and Ankiに追加 stand at the end of the base-form line, by the table
  // they act on: the top bar is already as wide as a small screen.
  auto* lemma_row = new QHBoxLayout;
  lemma_row->setContentsMargins(10, 0, 10, 4);
  lemma_row->setSpacing(0);
  lemma_row->addWidget(new BaseFormLine(lemma_label_, speaker_->button(), this), 1);
  btn_whole_table_ = make_whole_table_button(this);
  lemma_row->addSpacing(10);
  lemma_row->addWidget(btn_whole_table_);
  btn_anki_ = make_anki_button(this);
  lemma_row->addSpacing(10);
  lemma_row->addWidget(btn_anki_);
  container->addLayout(lemma_row);

  gender_label_ = new ElidedLabel(this);
  gender_label_->setFont(make_font(kLemmaFont));
  gender_label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  gender_label_->setObjectName(QStringLiteral("gender_label"));
  gender_label_->hide();
  add_padded(container, gender_label_, {10, 0, 10, 4});

  // The grip bar is exactly as wide as the table area under it, so that
  // each grip can stand over its whole column.
  sizer_frame_ = new QWidget(this);
  sizer_frame_->setObjectName(QStringLiteral("sizer_frame"));
  add_padded(container, sizer_frame_, {0, 0, 0, 4});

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
  suggestion_frame_ =
      new ChoiceBar(this, lookup::messages::kSuggestionsLabel, QStringLiteral("suggestion_frame"));
  container->addWidget(suggestion_frame_);

  root_layout->addLayout(container, 1);
}

void MainWindow::build_status_line(QVBoxLayout* root_layout) {
  status_ = new StatusLine(this);
  status_->setFont(make_font(kStatusFont));
  status_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  status_->setObjectName(QStringLiteral("status"));
  status_->keep_still();
  add_padded(root_layout, status_, {10, 0, 10, 8});
}

void MainWindow::attach_table_features() {
  grid_ = new TableGrid(table_frame_, this);
  grid_->setObjectName(QStringLiteral("grid"));
  sizer_bar_ = new SizerBar(sizer_frame_, *grid_, this);
  sizer_bar_->setObjectName(QStringLiteral("sizer_bar"));
  connect(grid_, &TableGrid::table_started, sizer_bar_, &SizerBar::build_sizer_bar);
  selection_ = new WordSelection(*grid_, this);
  selection_->setObjectName(QStringLiteral("selection"));
  // The table area stands visible before its cells are made: a cell shown
  // along with its area later would lay its whole text out once more.
  connect(grid_, &TableGrid::table_started, table_scroll_, &QWidget::show);
  connect(grid_, &TableGrid::cell_filled, this, &set_up_query_highlight);
  connect(grid_, &TableGrid::cell_made, selection_,
          [this](QTextEdit* cell, const lookup::ShownCell&) { selection_->attach(cell); });
  copy_ = new CopyAction(*selection_, status_, this);
  copy_->setObjectName(QStringLiteral("copy_action"));
  clipboard_ = new ClipboardWatch(btn_clipboard_, entry_, this);
  clipboard_->setObjectName(QStringLiteral("clipboard_watch"));
}

// History, the whole-table copy, zoom and keyboard access: none of them
// changes anything until the learner uses it.
void MainWindow::attach_learner_features() {
  const auto busy = [this] { return lookup_running(); };
  history_ = new HistoryNavigation(
      entry_, *grid_, [this](const HistoryEntry& entry) { show_history_entry(entry); }, busy, this);
  history_->setObjectName(QStringLiteral("history"));
  // Picking a word from the completion list (Down and Return, or a click)
  // looks it up.
  connect(history_->completer(), qOverload<const QString&>(&QCompleter::activated), this,
          [this](const QString& word) {
            entry_->setText(word);
            get_declension();
          });
  auto* table_copy = new TableCopy(this, *grid_, status_, this);
  table_copy->setObjectName(QStringLiteral("table_copy"));
  connect(table_copy, &TableCopy::table_copied, clipboard_, &ClipboardWatch::ignore_own_copy);
  zoom_ = new Zoom(this, table_frame_, *grid_, this);
  zoom_->setObjectName(QStringLiteral("zoom"));
  bind_zoom_and_history_keys(this, *zoom_, *history_);
  // Sizes that follow from a font: the field's 20 characters and the height
  // of the text lines while they are empty.
  connect(zoom_, &Zoom::zoom_changed, this, [this](int percent) {
    set_width_chars(entry_, kEntryWidthChars);
    for (QPushButton* button :
         {fetch_button_, btn_clipboard_, btn_drill_, btn_whole_table_, btn_anki_})
      keep_text_off_the_border(button, percent);
    lemma_label_->setMinimumHeight(QFontMetrics(lemma_label_->font()).height());
    status_->keep_still();
    history_->follow_field_font();
    // The columns have the zoomed width also while the area is empty.
    sizer_bar_->place_grips();
    schedule_fit();
  });
  history_->follow_field_font();
  new KeyboardAccess(this, entry_, *grid_, busy, this);
  name_top_bar_for_accessibility(entry_, fetch_button_);
  self_test_ = new SelfTest(this, btn_drill_, *grid_, status_, this);
  connect(this, &MainWindow::lookup_starting, self_test_, &SelfTest::end);
  // The score on the status line may need a taller line than an empty one.
  connect(self_test_, &SelfTest::active_changed, this, &MainWindow::schedule_fit);
  attach_table_exports();
}

// The whole-table view and the way to Anki: neither does anything until the
// learner uses it.
void MainWindow::attach_table_exports() {
  whole_table_ = new WholeTable(this, btn_whole_table_, *grid_, status_, this);
  whole_table_->setObjectName(QStringLiteral("whole_table"));
  connect(whole_table_, &WholeTable::view_changed, this, &MainWindow::schedule_fit);
  anki_ = new AnkiExport(
      this, btn_anki_,
      [this]() -> std::optional<lookup::AnkiNote> {
        const TableOnShow* table = whole_table_->table_on_show();
        if (table == nullptr) return std::nullopt;
        return lookup::anki_note(*table->whole, table->base_form, table->gender, table->word);
      },
      status_, lookup::anki_connect_options_from_environment(), this);
  anki_->setObjectName(QStringLiteral("anki_export"));
}

void MainWindow::set_speech_engine(std::unique_ptr<SpeechEngine> engine) {
  speaker_->use_engine(std::move(engine));
}

// Every key and mouse button aimed at the window passes these stops in this
// order, each seeing what the ones before it let pass: the guard discards
// all input while a lookup runs; the copy shortcut watches key presses and
// takes none; the mouse's back and forward buttons go through the history;
// zoom scales the fonts of widgets made later, as they are polished; every
// tooltip is shown in readable lines.
void MainWindow::attach_input_route() {
  input_router_ = new InputRouter(this, this);
  input_router_->add(
      [this](QWidget* target, QEvent* event) { return input_guard_.take_input(target, event); });
  input_router_->add(
      [this](QWidget* target, QEvent* event) { return copy_->see_input(target, event); });
  input_router_->add(
      [this](QWidget* target, QEvent* event) { return history_->take_input(target, event); });
  input_router_->add(
      [this](QWidget* target, QEvent* event) { return zoom_->see_event(target, event); });
  input_router_->add(&show_readable_tooltip);
}

}  // namespace zorvek::window
