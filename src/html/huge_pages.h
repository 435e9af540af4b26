// Asks the system to back a big store with huge pages, where it offers them:
// a big page's tree is written once from start to end, and with 2 MiB pages
// the system takes one fault, not 512, for every 2 MiB written.
#pragma once

#include <cstddef>

namespace zorvek::html {

// Advises the whole huge pages within [data, data + bytes); does nothing
// for stores under a few MiB or where the platform has no such advice.
void advise_huge_pages(const void* data, std::size_t bytes);

// The same for a vector's or string's reserved room.
template <typename Store>
void ask_for_huge_pages(const Store& store) {
  advise_huge_pages(store.data(), store.capacity() * sizeof(*store.data()));
}

}  // namespace zorvek::html
