// The history of shown tables: back, forward, the forward entries a new table
// drops, and the cap on its length.
#include "window/lookup_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorvek::window {
namespace {

// Drives LookupHistory without a window: entries are built from short words, and the position is
// read back through field_word. Recording puts an entry after the current one and makes it
// current; back and forward return the entry they moved to, or null at an end.
HistoryEntry entry(const std::string& word) {
  return {{{{word, {}}}}, word + "-base", word};
}

// Lists the field words from oldest to newest, whatever entry is current.
std::vector<std::string> words(const LookupHistory& history) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < history.size(); ++i)
    out.push_back(history.at(i).field_word);
  return out;
}

TEST(LookupHistoryTest, EmptyHistoryHasNowhereToGo) {
  LookupHistory history;
  EXPECT_EQ(history.current(), nullptr);
  EXPECT_EQ(history.back(), nullptr);
  EXPECT_EQ(history.forward(), nullptr);
}

TEST(LookupHistoryTest, BackAndForwardWalkTheEntriesAndStopAtTheEnds) {
  LookupHistory history;
  for (const char* word : {"a", "b", "c"})
    history.record(entry(word));
  ASSERT_EQ(history.current()->field_word, "c");
  EXPECT_EQ(history.forward(), nullptr);

  struct Step {
    bool back;
    const char* shown;  // null: nothing to show, the current entry stays
    const char* current;
  };
  // The steps run on one history that starts at "c", so each depends on those before it. The third
  // and the sixth push against an end: the call returns null and the current entry stays.
  const Step steps[] = {
      {true, "b", "b"},  {true, "a", "a"},  {true, nullptr, "a"},
      {false, "b", "b"}, {false, "c", "c"}, {false, nullptr, "c"},
  };
  for (const Step& step : steps) {
    const HistoryEntry* shown = step.back ? history.back() : history.forward();
    if (step.shown == nullptr) {
      EXPECT_EQ(shown, nullptr);
    } else {
      // Stops the test here, since the next line dereferences the pointer.
      ASSERT_NE(shown, nullptr);
      EXPECT_EQ(shown->field_word, step.shown);
    }
    EXPECT_EQ(history.current()->field_word, step.current);
  }
}

TEST(LookupHistoryTest, ANewTableAfterGoingBackDropsTheForwardEntries) {
  LookupHistory history;
  for (const char* word : {"a", "b", "c", "d"})
    history.record(entry(word));
  history.back();
  history.back();  // at b
  history.record(entry("e"));
  // "c" and "d" lay ahead of "b", so recording "e" there removes both.
  EXPECT_EQ(words(history), (std::vector<std::string>{"a", "b", "e"}));
  EXPECT_FALSE(history.can_go_forward());
  EXPECT_EQ(history.back()->field_word, "b");
}

TEST(LookupHistoryTest, KeepsTheNewestHundredEntries) {
  LookupHistory history;
  for (int i = 0; i < 105; ++i)
    history.record(entry("w" + std::to_string(i)));
  // Recording w0 to w104 makes 105 entries; the cap of 100 pushes out w0 to w4.
  ASSERT_EQ(history.size(), kMaxHistoryEntries);
  EXPECT_EQ(history.at(0).field_word, "w5");
  EXPECT_EQ(history.current()->field_word, "w104");
  int steps_back = 0;
  while (history.back() != nullptr)
    ++steps_back;
  // A hundred entries have 99 moves between them; the call that returns null is not counted.
  EXPECT_EQ(steps_back, 99);
  EXPECT_EQ(history.current()->field_word, "w5");
  // Going back and recording again still holds the cap.
  history.record(entry("x"));
  // At w5, the 99 entries ahead are dropped before "x" follows, which leaves two.
  EXPECT_EQ(words(history), (std::vector<std::string>{"w5", "x"}));
}

}  // namespace
}  // namespace zorvek::window
