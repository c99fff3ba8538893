#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace zquad {

// One equation as a script hands it over, before any of it is read as a
// number: the texts of a, b and c and where each came from, or what keeps
// them from being an equation at all.
struct SourcedEquation {
  // Valid until the source gives its next equation.
  std::array<std::string_view, 3> entries;
  // The line all three came from, or each one's argument, counted from 1.
  std::array<long, 3> places{};
  // How many coefficients the line held; anything but three is refused.
  std::size_t found = 3;
  // The first entry longer than an entry may be, whose text was not kept
  // whole; refused.
  std::optional<std::size_t> tooLong;
};

// Where equations come from when no one types them: the command line's
// operands, or standard input with one equation per line.
class EquationSource {
 public:
  virtual ~EquationSource() = default;
  // What a warning writes before a place's number: "line ", "argument ",
  // or a file's name and a colon, as compilers name a line of a file.
  virtual std::string_view PlacePrefix() const = 0;
  // The next equation into `into`; false at the end of the input, or once a
  // read has failed.
  virtual bool Next(SourcedEquation& into) = 0;
  // Whether the next equation, or the end, is at hand without a wait; the
  // results so far are written out before one.
  virtual bool Ready() = 0;
  // errno of the read that failed.
  virtual std::optional<int> Failure() const = 0;
  // What the input's first line began with, named once, as a warning for
  // line 1: a byte order mark.
  virtual std::optional<std::string_view> TakeNotice() { return std::nullopt; }
};

}  // namespace zquad
