// The tables shown during this run, for going back and forward without a new
// request, the way a browser does. Nothing here outlives the run.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "lookup/shown_table.h"

namespace zorvek::window {

inline constexpr std::size_t kMaxHistoryEntries = 100;

// One shown table, with everything needed to show it again as it was: the
// cells on show (at most MAX_ROWS x MAX_COLS, each cut to what it shows, the
// marks of the looked-up word included), never the page's other rows.
struct HistoryEntry {
  lookup::ShownRows rows;
  std::string base_form;
  // The word in the field when the table was shown, trimmed.
  std::string field_word;
  std::string gender = {};  // as the page gives it; may be empty
  // The cells of the whole view (全体), cut the same way; empty when they are
  // `rows`. With what that view leaves out of the table.
  lookup::ShownRows whole_rows = {};
  lookup::HiddenPart hidden = {};
};

class LookupHistory {
 public:
  // Records a newly shown table as the current entry. Entries ahead of the
  // current one (left by going back) are dropped first; beyond
  // kMaxHistoryEntries the oldest goes.
  void record(HistoryEntry entry);

  // Moves to the previous or next entry and returns it, or returns null and
  // stays where it is when there is none.
  const HistoryEntry* back();
  const HistoryEntry* forward();

  bool can_go_back() const { return !entries_.empty() && current_ > 0; }
  bool can_go_forward() const { return !entries_.empty() && current_ + 1 < entries_.size(); }

  // The entry on show, or null before the first table.
  const HistoryEntry* current() const;
  std::size_t size() const { return entries_.size(); }
  const HistoryEntry& at(std::size_t index) const { return entries_.at(index); }

 private:
  std::deque<HistoryEntry> entries_;
  // Index of the current entry; meaningful only while entries_ is not empty.
  std::size_t current_ = 0;
};

}  // namespace zorvek::window
