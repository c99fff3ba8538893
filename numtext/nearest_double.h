#pragma once

#include <cstdint>
#include <optional>

namespace zquad {

// The powers of ten from 10^-22 to 10^22, whose scaling by an exact power
// of ten is exact; the decimal point of an integer may move that far.
inline constexpr int kLongestExactScale = 22;

// The double nearest to integer · 10^scale, ties to even, for any integer
// below 2^64 and |scale| ≤ 22: a first guess from double arithmetic, then
// moved to its neighbours as long as an exact comparison of the value with
// the midpoints between them says so.
double NearestDouble(std::uint64_t integer, int scale);

// The double nearest to integer · 10^scale wherever it is found in double
// and integer arithmetic alone: |scale| ≤ 22, or a larger scale whose
// surplus over 22 the integer takes without leaving the 53 bits a double
// holds exactly. Nothing elsewhere. The standard library is then left only
// the readings it does in integers, which a 32-bit x86 one, computing in the
// x87 unit, also gets right.
std::optional<double> NearestScaled(std::uint64_t integer, std::int64_t scale);

}  // namespace zquad
