// The real main window showing a full verb table, fetched from a loopback
// server that serves a fixture page for every word.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>

#include <memory>
#include <string>

#include "fixture_pages.h"
#include "lookup/lookup_service.h"
#include "support/loopback_server.h"
#include "window/fonts.h"
#include "window/main_window.h"

namespace zorvek::tools {

class FixtureWindow {
 public:
  // `page` (under tests/data) answers every request; `word` is looked up.
  FixtureWindow(const std::string& page, const QString& word) {
    window::register_font_substitutes();
    const std::string html = read_fixture(page);
    server_.routes().Get("/", [html](const httplib::Request&, httplib::Response& res) {
      res.set_content(html, "text/html; charset=utf-8");
    });
    server_.start();
    lookup_ = std::make_unique<lookup::LookupService>(server_.base_url());
    window_ = std::make_unique<window::MainWindow>(*lookup_);
    window_->show();
    window_->findChild<QLineEdit*>(QStringLiteral("entry"))->setText(word);
    window_->get_declension();
    // The worker fetches the page; the outcome is presented on this thread.
    QElapsedTimer waited;
    waited.start();
    while (window_->lookup_running() && waited.elapsed() < 10000)
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    settle(300);
  }

  window::MainWindow& window() { return *window_; }

  // Lets the window lay itself out and paint for `ms` milliseconds.
  static void settle(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
      QApplication::processEvents(QEventLoop::AllEvents, 20);
  }

 private:
  test_support::LoopbackServer server_;
  std::unique_ptr<lookup::LookupService> lookup_;
  std::unique_ptr<window::MainWindow> window_;
};

}  // namespace zorvek::tools
