#include "console/io/whole_lines_at_end.h"

#include <atomic>

#include "console/io/output_buffer.h"

namespace zquad {

namespace {

std::atomic<OutputBuffer*> g_wholeLines{nullptr};
volatile std::sig_atomic_t g_moving = 0;
volatile std::sig_atomic_t g_deferred = 0;  // a signal that came while output moved

static_assert(std::atomic<OutputBuffer*>::is_always_lock_free);

}  // namespace

void KeepWholeLinesAtEnd(OutputBuffer& output) { g_wholeLines.store(&output); }

void ForgetWholeLinesAtEnd(const OutputBuffer& output) {
  OutputBuffer* expected = const_cast<OutputBuffer*>(&output);
  g_wholeLines.compare_exchange_strong(expected, nullptr);
}

bool WriteWholeLinesBeforeEnding(int signal) noexcept {
  if (g_deferred != 0) return true;
  if (g_moving != 0) {
    g_deferred = signal;
    return false;
  }
  if (OutputBuffer* const output = g_wholeLines.load()) output->WriteWholeLinesNow();
  return true;
}

// The fences keep the compiler from moving the buffer's own stores out of
// the span a handler must not look into.
MovingHeldOutput::MovingHeldOutput() noexcept {
  g_moving = g_moving + 1;
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

MovingHeldOutput::~MovingHeldOutput() {
  std::atomic_signal_fence(std::memory_order_seq_cst);
  g_moving = g_moving - 1;
  if (g_moving != 0 || g_deferred == 0) return;
  const int signal = g_deferred;
  g_deferred = 0;
  std::raise(signal);
}

}  // namespace zquad
