// Replays every input the parser fuzzer once failed on (kept in
// tests/data/fuzz-regressions/) through the same checks the fuzzer makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/parse_exercise.h"

namespace zorvek::html {
namespace {

TEST(FuzzRegressionsTest, EveryKeptInputPasses) {
  const std::filesystem::path directory =
      std::filesystem::path(ZORVEK_TEST_DATA) / "fuzz-regressions";
  ASSERT_TRUE(std::filesystem::is_directory(directory)) << directory;
  int replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string input{std::istreambuf_iterator<char>(file), {}};
    EXPECT_EQ(fuzz::exercise_parse(input), "") << entry.path().filename();
    ++replayed;
  }
  EXPECT_GT(replayed, 0);
}

}  // namespace
}  // namespace zorvek::html
