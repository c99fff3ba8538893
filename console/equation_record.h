#pragma once

#include <optional>
#include <string_view>

namespace zquad {

// One solved equation as the screen shows it, for output as data: every text
// is the one the screen shows, so that the two never disagree. The texts are
// the dialogue's own and last only for the call they are handed to. The
// values, delta, z1 and z2, are the formatter's texts: digits, signs, the
// point, the exponent's e and i, and nothing else.
struct EquationResult {
  std::string_view a, b, c;                // the entries as the line editor kept them
  std::optional<std::string_view> delta;   // nothing when Delta may not be shown
  int solutions = 0;                       // 2; 1 for one (double) root; 0 out of range
  std::optional<std::string_view> z1, z2;  // both hold a double root; nothing out of range
  // The input line of a, or the argument that holds it, counted from 1; 0
  // for keys typed at a terminal or console, which come from no line.
  long line = 0;
  // At full precision, the values as arrays of two JSON numbers, [re,im],
  // which JSON writes in place of the texts; nothing at seven decimals.
  std::optional<std::string_view> deltaPair, z1Pair, z2Pair;
};

// Where solved equations go as data lines, beside the screen.
class ResultOutput {
 public:
  virtual ~ResultOutput() = default;
  virtual void WriteResult(const EquationResult& result) = 0;
  // Everything written so far reaches its reader.
  virtual void Flush() = 0;
  // A message on standard error is about to follow: what a reader of both
  // must see before it is written.
  virtual void BeforeMessage() { Flush(); }
  // errno of the first write that failed; nothing more is written after it.
  virtual std::optional<int> Failure() const = 0;
  // Whether values at full precision are written as pairs of numbers, as
  // JSON writes them, in place of their texts.
  virtual bool WritesNumberPairs() const { return false; }
};

}  // namespace zquad
