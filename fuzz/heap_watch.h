#pragma once

#include <cstddef>

// The most the code under test holds on the heap at once, counted through the
// sanitizer allocator's hooks on the calling thread only. Memory freed while
// counting that was taken before it lowers the count, so the figure is what
// the counted stretch added at its peak.
namespace zquad::fuzz {

void StartHeapCount();
// The peak, in bytes, since StartHeapCount.
long StopHeapCount();

// The harness's own bookkeeping inside a counted stretch is left out.
class HeapCountPaused {
 public:
  HeapCountPaused();
  ~HeapCountPaused();
  HeapCountPaused(const HeapCountPaused&) = delete;
  HeapCountPaused& operator=(const HeapCountPaused&) = delete;

 private:
  bool wasCounting_;
};

}  // namespace zquad::fuzz
