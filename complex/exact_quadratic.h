#pragma once

#include <cstdint>

#include "complex/big_integer.h"
#include "complex/complex.h"

// The exact discriminant and roots of a·z² + b·z + c = 0 for the doubles a, b
// and c, held as integers: Δ = b² − 4ac exactly, and each root as the exact
// (−b ∓ √Δ) ÷ 2a with the principal √Δ (real part ≥ 0, and an imaginary part
// ≥ 0 on the negative real axis). A root is irrational in general, so it is
// never written out: it is compared with the ends of the rounding steps, each
// comparison decided exactly (solver.md, 5.).

namespace zquad {

// mantissa · 2^power2 · 10^power10: an end of a rounding step, a double, or
// the point halfway between two of them.
struct Boundary {
  std::int64_t mantissa = 0;
  int power2 = 0;
  int power10 = 0;
};

// A finite double as a boundary.
Boundary BoundaryOf(double x);

enum class Value { kDelta, kZ1, kZ2 };
enum class Part { kReal, kImaginary };

class ExactQuadratic {
 public:
  // a is not zero; every part finite.
  ExactQuadratic(Complex a, Complex b, Complex c);

  // The sign of (the exact part − β): −1, 0 or 1.
  int Compare(Value value, Part part, const Boundary& beta) const;

  // A value within a few units in the last place of the exact one (far
  // closer, in general), to start the comparisons from; infinite beyond
  // the double range.
  Complex Proposal(Value value) const;

 private:
  // (re + i·im) · 2^exponent.
  struct Gaussian {
    BigInteger re, im;
    int exponent = 0;
    bool IsZero() const { return re.IsZero() && im.IsZero(); }
  };

  int CompareDelta(Part part, const Boundary& beta) const;
  int CompareRoot(int rootSign, Part part, const Boundary& beta) const;
  void Propose() const;

  Complex a_, b_, c_;
  Gaussian exactA_, exactB_, exactC_;
  // Its exponent is even, so that √Δ = √(re + i·im) · 2^(exponent/2).
  Gaussian delta_;
  // Made when first asked for: most comparisons need none.
  mutable bool proposed_ = false;
  mutable Complex proposals_[3];
};

// |x| of a part of known sign, compared with a boundary: the boundary is
// mirrored instead.
class ExactMagnitude {
 public:
  ExactMagnitude(const ExactQuadratic& exact, Value value, Part part, int sign)
      : exact_(exact), value_(value), part_(part), sign_(sign) {}
  int Compare(Boundary beta) const {
    beta.mantissa *= sign_;
    return sign_ * exact_.Compare(value_, part_, beta);
  }

 private:
  const ExactQuadratic& exact_;
  Value value_;
  Part part_;
  int sign_;
};

}  // namespace zquad
