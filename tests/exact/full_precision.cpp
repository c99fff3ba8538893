// Reads equations, one to a line as six doubles in C's hexadecimal notation
// (a.re a.im b.re b.im c.re c.im), and writes for each the doubles nearest
// the exact Δ, z1 and z2 in the same notation, six to a line: what the judge
// compares with its own exact arithmetic.

#include <cstdio>

#include "complex/nearest_double.h"

int main() {
  double p[6];
  while (std::scanf("%la %la %la %la %la %la", &p[0], &p[1], &p[2], &p[3], &p[4], &p[5]) == 6) {
    const zquad::FullPrecisionSolution s = zquad::FullPrecisionQuadratic({p[0], p[1]}, {p[2], p[3]}, {p[4], p[5]});
    std::printf("%a %a %a %a %a %a\n", s.delta.re, s.delta.im, s.z1.re, s.z1.im, s.z2.re, s.z2.im);
  }
  return std::ferror(stdout) != 0 || std::fflush(stdout) != 0;
}
