/*
 * Carries a one leftwards through the held digits, in place.
 */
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
  // No digit took the carry: 0.99 becomes 0.10 · 10^1.
  if (d.count == 0) d.count = 1;
  d.digits[0] = '1';
  ++d.pointPos;
}

}  // namespace zquad
