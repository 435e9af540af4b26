/*
 * Keeps shown tables in a deque with a cursor: recording cuts and appends, going back or forward
 * only moves the cursor.
 */
#include "window/lookup_history.h"

#include <utility>

namespace zorvek::window {

void LookupHistory::record(HistoryEntry entry) {
  if (!entries_.empty()) {
    // With five entries and current_ at 2, entries 3 and 4 go; at the newest, nothing does.
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(current_) + 1, entries_.end());
  }
  entries_.push_back(std::move(entry));
  while (entries_.size() > kMaxHistoryEntries)
    entries_.pop_front();
  current_ = entries_.size() - 1;
}

const HistoryEntry* LookupHistory::back() {
  if (!can_go_back()) return nullptr;
  --current_;
  return &entries_[current_];
}

const HistoryEntry* LookupHistory::forward() {
  if (!can_go_forward()) return nullptr;
  ++current_;
  return &entries_[current_];
}

const HistoryEntry* LookupHistory::current() const {
  // The pointer aims into entries_ and dangles once record() drops that entry.
  return entries_.empty() ? nullptr : &entries_[current_];
}

}  // namespace zorvek::window
