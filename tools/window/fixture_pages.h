// Reads a fixture page of the test data.
#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "support/loopback_server.h"

namespace zorvek::tools {

// `relative` is a path under tests/data.
inline std::string read_fixture(const std::string& relative) {
  std::ifstream in(test_support::test_data_path(relative), std::ios::binary);
  if (!in) throw std::runtime_error("missing fixture " + relative);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace zorvek::tools
