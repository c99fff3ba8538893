#pragma once

#include <cstdint>

namespace zquad {

// The powers of ten from 10^-22 to 10^22, whose scaling by an exact power
// of ten is exact; the decimal point of an integer may move that far.
inline constexpr int kLongestExactScale = 22;

// The double nearest to integer · 10^scale, ties to even, for any integer
// below 2^64 and |scale| ≤ 22: a first guess from double arithmetic, then
// moved to its neighbours as long as an exact comparison of the value with
// the midpoints between them says so.
double NearestDouble(std::uint64_t integer, int scale);

}  // namespace zquad
