// What the main window tests share: a loopback reference service answering
// from fixture pages, a watch that answers message boxes, and a window built
// on that service.
#pragma once

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "lookup/lookup_service.h"
#include "support/loopback_server.h"
#include "window/choice_bar.h"
#include "window/clipboard_watch.h"
#include "window/elided_label.h"
#include "window/fitting_scroll_area.h"
#include "window/history_navigation.h"
#include "window/lookup_runner.h"
#include "window/main_window.h"
#include "window/qt_app.h"
#include "window/table_copy.h"
#include "window/table_grid.h"
#include "window/word_selection.h"
#include "window/zoom.h"

namespace zorvek::window::testing {

// The reference service: answers "?slovo=" and "?id=" requests with fixture
// pages of tests/data/window (or a bare status) and logs every request as
// "slovo=WORD" or "id=ID&dotaz=DOTAZ".
class FixtureSite {
 public:
  struct Answer {
    std::string page{};  // file name under tests/data/window; empty: no body
    int status = 200;
    std::string html{};                            // the body itself, when `page` is empty
    bool stall = false;                            // answer nothing until release_stalls()
    std::map<std::string, std::string> headers{};  // added to the response
  };

  FixtureSite() : server_(std::make_unique<test_support::LoopbackServer>()) {
    server_->routes().Get(
        "/", [this](const httplib::Request& req, httplib::Response& res) { answer(req, res); });
    server_->start();
    base_url_ = server_->base_url();
  }
  ~FixtureSite() { release_stalls(); }
  FixtureSite(const FixtureSite&) = delete;
  FixtureSite& operator=(const FixtureSite&) = delete;

  // Lets every stalled request go on (and every later one pass at once).
  void release_stalls() {
    {
      std::lock_guard lock(mutex_);
      stalls_released_ = true;
    }
    stalls_.notify_all();
  }

  void on_word(const std::string& word, Answer answer) {
    std::lock_guard lock(mutex_);
    words_[word] = std::move(answer);
  }
  void on_entry(const std::string& id, Answer answer) {
    std::lock_guard lock(mutex_);
    entries_[id] = std::move(answer);
  }

  std::vector<std::string> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

  const std::string& base_url() const { return base_url_; }

  // Closes the port: every later request fails to connect.
  void stop() {
    release_stalls();
    server_.reset();
  }

 private:
  static std::string read_page(const std::string& name) {
    std::ifstream in(test_support::test_data_path("window/" + name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  void answer(const httplib::Request& req, httplib::Response& res) {
    std::unique_lock lock(mutex_);
    const std::map<std::string, Answer>* answers = nullptr;
    std::string key;
    if (req.has_param("slovo")) {
      key = req.get_param_value("slovo");
      requests_.push_back("slovo=" + key);
      answers = &words_;
    } else {
      key = req.get_param_value("id");
      requests_.push_back("id=" + key + "&dotaz=" + req.get_param_value("dotaz"));
      answers = &entries_;
    }
    const auto found = answers->find(key);
    if (found == answers->end()) {
      res.status = 404;
      return;
    }
    const Answer answer = found->second;
    // A stalled request holds its connection open, sending nothing, for at
    // most 10 s.
    if (answer.stall)
      stalls_.wait_for(lock, std::chrono::seconds(10), [this] { return stalls_released_; });
    res.status = answer.status;
    for (const auto& [name, value] : answer.headers)
      res.set_header(name, value);
    if (!answer.page.empty()) {
      res.set_content(read_page(answer.page), "text/html; charset=utf-8");
    } else if (!answer.html.empty()) {
      res.set_content(answer.html, "text/html; charset=utf-8");
    }
  }

  mutable std::mutex mutex_;
  std::map<std::string, Answer> words_;
  std::map<std::string, Answer> entries_;
  std::vector<std::string> requests_;
  std::condition_variable stalls_;
  bool stalls_released_ = false;
  std::unique_ptr<test_support::LoopbackServer> server_;
  std::string base_url_;
};

struct SeenBox {
  QMessageBox::Icon icon;
  QString title;
  QString text;
};

// While it lives, answers every modal message box: records it, lets
// `while_open` look at the window behind it, then presses its OK button.
class MessageBoxWatch {
 public:
  explicit MessageBoxWatch(std::function<void(const SeenBox&)> while_open = {})
      : while_open_(std::move(while_open)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { answer_open_boxes(); });
    timer_.start(5);
  }

  const std::vector<SeenBox>& seen() const { return seen_; }

 private:
  void answer_open_boxes() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      if (box == nullptr || !box->isVisible()) continue;
#ifdef __APPLE__
      // On macOS the title is the box's main text, the text below it.
      seen_.push_back({box->icon(), box->text(), box->informativeText()});
#else
      seen_.push_back({box->icon(), box->windowTitle(), box->text()});
#endif
      if (while_open_) while_open_(seen_.back());
      box->button(QMessageBox::Ok)->click();
    }
  }

  std::function<void(const SeenBox&)> while_open_;
  std::vector<SeenBox> seen_;
  QTimer timer_;
};

// The part of `window` named `name`, found as a user of the window would
// name it; a missing part ends the test program at once.
template <class Part>
Part* find_part(const QObject& window, const char* name) {
  Part* part = window.findChild<Part*>(QString::fromLatin1(name));
  if (part == nullptr) {
    ADD_FAILURE() << "the window has no part named " << name;
    std::abort();
  }
  return part;
}

inline QString cell_text(const QTextEdit* cell) {
  return cell->toPlainText();
}

// A main window on the fixture site, shown and active.
class WindowTest : public ::testing::Test {
 public:
  // What the choice bar destroys is gone once control is back in the
  // event loop.
  static void run_deferred_deletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

 protected:
  WindowTest() {
    site_.on_word("tabulka", {"table_tabulka.html"});
    site_.on_word("pes", {"choices_pes.html"});
    site_.on_word("nic", {"not_found.html"});
    site_.on_word("chyba", {"", 500});
    site_.on_entry("pes_1", {"not_found.html"});
    site_.on_entry("pes_2", {"entry_pes.html"});
    site_.on_entry("pes_3", {"", 500});
    window_.show();
    window_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
  }

  // Types `word`, presses the fetch button and waits until the outcome has
  // been presented.
  void look_up(const QString& word) {
    entry()->setText(word);
    fetch_button()->click();
    wait_for_lookup();
  }

  // Waits until no lookup runs (the worker runs it, this thread presents it).
  void wait_for_lookup() { QTRY_VERIFY_WITH_TIMEOUT(!window_.lookup_running(), 10000); }

  // The window's parts, by their object names.
  template <class Part>
  Part* part(const char* name) const {
    return find_part<Part>(window_, name);
  }
  QLineEdit* entry() const { return part<QLineEdit>("entry"); }
  QPushButton* fetch_button() const { return part<QPushButton>("fetch_button"); }
  QPushButton* btn_clipboard() const { return part<QPushButton>("btn_clipboard"); }
  ElidedLabel* lemma_label() const { return part<ElidedLabel>("lemma_label"); }
  QWidget* sizer_frame() const { return part<QWidget>("sizer_frame"); }
  QWidget* table_frame() const { return part<QWidget>("table_frame"); }
  FittingScrollArea* table_scroll_area() const {
    return part<FittingScrollArea>("table_scroll_area");
  }
  ChoiceBar* homonym_frame() const { return part<ChoiceBar>("homonym_frame"); }
  ChoiceBar* suggestion_frame() const { return part<ChoiceBar>("suggestion_frame"); }
  QLabel* status_label() const { return part<QLabel>("status"); }
  StatusLine* status_line() const { return part<StatusLine>("status"); }
  TableGrid* grid() const { return part<TableGrid>("grid"); }
  WordSelection* selection() const { return part<WordSelection>("selection"); }
  ClipboardWatch* clipboard_watch() const { return part<ClipboardWatch>("clipboard_watch"); }
  HistoryNavigation* history() const { return part<HistoryNavigation>("history"); }
  TableCopy* table_copy() const { return part<TableCopy>("table_copy"); }
  Zoom* zoom() const { return part<Zoom>("zoom"); }
  LookupRunner* runner() const { return part<LookupRunner>("lookup_runner"); }

  const std::vector<QTextEdit*>& cells() const { return grid()->cell_widgets(); }
  std::vector<QPushButton*> choice_buttons() const { return homonym_frame()->choice_buttons(); }
  bool choice_bar_shown() const { return homonym_frame()->isVisible(); }

  FixtureSite site_;
  lookup::LookupService lookup_{site_.base_url()};
  MainWindow window_{lookup_};
};

}  // namespace zorvek::window::testing
