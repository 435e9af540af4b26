// A QApplication for a window test program, made once before the first test
// and kept until the last one has run. Include it from every window test;
// when the program's own main already made an application, that one is used.
#pragma once

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

#include "window/fonts.h"
#include "window/qtry_gtest.h"

namespace zorvek::test_support {

class QtAppEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (QCoreApplication::instance() != nullptr) return;
    app_ = std::make_unique<QApplication>(argc_, argv_);
    window::register_font_substitutes();
  }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  char name_[16] = "zorvek_test";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

// Registered at start-up of each test program that includes this header.
inline ::testing::Environment* const qt_app_environment =
    ::testing::AddGlobalTestEnvironment(new QtAppEnvironment);

}  // namespace zorvek::test_support
