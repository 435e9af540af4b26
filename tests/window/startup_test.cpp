// The start-up error: a modal box with the missing parts and the command that
// installs them, then the same failure on standard error.
#include "window/startup.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "lookup/startup_check.h"
#include "window/main_window.h"
#include "window/window_fixture.h"

namespace zorvek::window::testing {
namespace {

TEST(StartupFailure, ShowsTheErrorBoxThenReportsOnStandardError) {
  struct Case {
    lookup::StartupCheckResult check;
    QString text;
  };
#ifdef __APPLE__
  // On macOS the box names the Homebrew formulae, whatever Debian packages
  // the check named.
  const Case cases[] = {
      {{false, "libcurl finds no CA certificates.", "sudo apt-get install ca-certificates"},
       QStringLiteral("必要なモジュールが見つかりません: libcurl finds no CA certificates.\n\n"
                      "次を実行してください:\nbrew install qtbase qtspeech nuspell")},
  };
#else
  const Case cases[] = {
      {{false, "libcurl finds no CA certificates.", "sudo apt-get install ca-certificates"},
       QStringLiteral("必要なモジュールが見つかりません: libcurl finds no CA certificates.\n\n"
                      "次を実行してください:\nsudo apt-get install ca-certificates")},
      // With no package named, reinstalling the run-time libraries is the
      // advice.
      {{false, "the HTML parser fails.", ""},
       QStringLiteral("必要なモジュールが見つかりません: the HTML parser fails.\n\n"
                      "次を実行してください:\nsudo apt-get install --reinstall libcurl4 "
                      "ca-certificates libicu72 libqt6widgets6")},
  };
#endif
  for (const Case& c : cases) {
    bool parent_hidden = false;
    MessageBoxWatch boxes([&](const SeenBox&) {
      const QWidget* box = QApplication::activeModalWidget();
      parent_hidden =
          box != nullptr && box->parentWidget() != nullptr && !box->parentWidget()->isVisible();
    });
    ::testing::internal::CaptureStderr();
    report_startup_failure(c.check);
    const std::string reported = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_EQ(boxes.seen()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes.seen()[0].title, QStringLiteral("起動エラー"));
    EXPECT_EQ(boxes.seen()[0].text, c.text);
    EXPECT_TRUE(parent_hidden);
    EXPECT_NE(reported.find(c.check.description), std::string::npos) << reported;
    // No main window is left behind.
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
      EXPECT_FALSE(widget->isVisible()) << widget->metaObject()->className();
    }
  }
}

TEST(Startup, ClosingTheWindowEndsTheRunWithSuccess) {
  // Nothing is looked up, so the address is never contacted. Should the
  // start-up check fail here, its box is answered and the test fails.
  MessageBoxWatch boxes;
  bool shown = false;
  const int status = run_zorvek("http://127.0.0.1:9/", {}, [&](MainWindow& window) {
    shown = window.isVisible();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Zorvek（Mac版）"));
    QTimer::singleShot(0, &window, &QWidget::close);
  });
  EXPECT_TRUE(boxes.seen().empty()) << boxes.seen()[0].text.toStdString();
  EXPECT_TRUE(shown);
  EXPECT_EQ(status, EXIT_SUCCESS);
}

}  // namespace
}  // namespace zorvek::window::testing
