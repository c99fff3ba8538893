#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zquad::fuzz {

// The sizes of a fake descriptor's reads or writes, chosen by a pattern byte
// of the fuzzer's input: its two low bits pick the largest chunk, bit 2 mixes
// in interrupted and would-block calls.
class Chunks {
 public:
  void Reset(std::uint8_t pattern, const std::array<std::size_t, 4>& largest) {
    state_ = 0x9E3779B9u ^ (pattern * 0x01000193u) ^ 1u;
    largest_ = largest[pattern & 3];
    interrupts_ = (pattern & 4) != 0;
  }
  // 0 for an interrupted or would-block call, else the chunk's size.
  std::size_t Next(std::size_t wanted) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    if (interrupts_ && state_ % 5 == 0) return 0;
    const std::size_t size = 1 + state_ % largest_;
    return size < wanted ? size : wanted;
  }
  // Whether the call Next made fail would block, rather than be interrupted.
  bool WouldBlock() const { return (state_ & 8) != 0; }

 private:
  std::uint32_t state_ = 1;
  std::size_t largest_ = 1;
  bool interrupts_ = false;
};

}  // namespace zquad::fuzz
