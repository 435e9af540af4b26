// An allocator whose vectors grow without zero-filling their new elements,
// for stores whose every element is written before it is read: zero-filling
// them first would touch every page of a big store twice. Big blocks get
// huge pages like any HugePageAllocator's.
#pragma once

#include <new>
#include <utility>

#include "html/huge_pages.h"

namespace zorvek::html {

template <typename T>
class UninitialisedAllocator : public HugePageAllocator<T> {
 public:
  using value_type = T;
  template <typename U>
  struct rebind {
    using other = UninitialisedAllocator<U>;
  };

  UninitialisedAllocator() = default;
  template <typename U>
  UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}

  // resize() constructs new elements without arguments: leave them as the
  // memory holds them (default-initialised) instead of value-initialising.
  template <typename U>
  void construct(U* place) noexcept {
    ::new (static_cast<void*>(place)) U;
  }
  template <typename U, typename... Args>
  void construct(U* place, Args&&... args) {
    ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
  }
};

}  // namespace zorvek::html
