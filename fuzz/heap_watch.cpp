/*
 * Tracks the bytes one thread holds through the sanitizer's allocator hooks and keeps the highest
 * total between start and stop.
 */
#include "heap_watch.h"

#include <sanitizer/allocator_interface.h>

namespace zquad::fuzz {

namespace {

thread_local bool counting = false;
thread_local long live = 0;
thread_local long peak = 0;

void OnMalloc(const volatile void*, std::size_t size) {
  if (!counting) return;
  live += static_cast<long>(size);
  if (live > peak) peak = live;
}

// The block is still allocated when the hook runs, so its size can be asked.
void OnFree(const volatile void* pointer) {
  if (!counting || pointer == nullptr) return;
  live -= static_cast<long>(__sanitizer_get_allocated_size(pointer));
}

void InstallOnce() {
  // The static runs this once; hooks installed again would count each block twice.
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
  (void)installed;
}

}  // namespace

void StartHeapCount() {
  InstallOnce();
  live = 0;
  peak = 0;
  counting = true;
}

long StopHeapCount() {
  counting = false;
  return peak;
}

HeapCountPaused::HeapCountPaused() : wasCounting_(counting) { counting = false; }
// Putting back the earlier state lets pauses nest, and one outside a count starts nothing.
HeapCountPaused::~HeapCountPaused() { counting = wasCounting_; }

}  // namespace zquad::fuzz
