// Huge pages for big stores, where the system offers them: a big page's
// tree is written once from start to end, and with 2 MiB pages the system
// takes one fault, not 512, for every 2 MiB written.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string>

namespace zorvek::html {

// Advises the whole huge pages within [data, data + bytes); does nothing
// for stores under a few MiB or where the platform has no such advice.
void advise_huge_pages(const void* data, std::size_t bytes);

// An allocator that starts every big block on a huge-page boundary and asks
// for huge pages on all of it. A block placed anywhere would begin and end
// in partly covered huge pages, which the system backs with small pages: up
// to 512 faults each, and the written part of a store is often no bigger
// than that first partial huge page. Small blocks come from the usual heap.
template <typename T>
class HugePageAllocator : public std::allocator<T> {
 public:
  using value_type = T;
  template <typename U>
  struct rebind {
    using other = HugePageAllocator<U>;
  };

  HugePageAllocator() = default;
  template <typename U>
  HugePageAllocator(const HugePageAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    const std::size_t bytes = count * sizeof(T);
    if (!is_big(bytes)) return std::allocator<T>::allocate(count);
    void* block = ::operator new(bytes, kAlignment);
    advise_huge_pages(block, bytes);
    return static_cast<T*>(block);
  }

  void deallocate(T* block, std::size_t count) noexcept {
    const std::size_t bytes = count * sizeof(T);
    if (!is_big(bytes)) return std::allocator<T>::deallocate(block, count);
    ::operator delete(block, kAlignment);
  }

 private:
  static constexpr std::size_t kHugePage = std::size_t{2} << 20;
  static constexpr std::align_val_t kAlignment{kHugePage};
  // Aligning costs up to a huge page of address space (never memory), so
  // only blocks of at least two huge pages are aligned.
  static constexpr bool is_big(std::size_t bytes) { return bytes >= 2 * kHugePage; }
};

// A string whose big blocks get huge pages.
using HugePageString = std::basic_string<char, std::char_traits<char>, HugePageAllocator<char>>;

}  // namespace zorvek::html
