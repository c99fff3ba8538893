#include "numtext/decimal.h"

#include <cassert>

namespace zquad {

void AddOneInLastPlace(Decimal& d) {
  assert(d.count >= 0 && d.count <= Decimal::kCapacity);
  int i = d.count;
  while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
  if (i > 0) {
    ++d.digits[i - 1];
    return;
  }
  if (d.count == 0) d.count = 1;
  d.digits[0] = '1';
  ++d.pointPos;
}

void RoundHalfToEven(Decimal& d, int next, bool laterNonZero) {
  assert(d.count > 0 && next >= 0 && next <= 9);
  const bool lastOdd = (d.digits[d.count - 1] - '0') % 2 == 1;
  if (next > 5 || (next == 5 && (laterNonZero || lastOdd))) AddOneInLastPlace(d);
}

}  // namespace zquad
