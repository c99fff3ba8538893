#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "console/equation_source.h"

namespace zquad {

// The coefficients given on the command line, three to an equation; each is
// named by its place among them, counted from 1. A last equation of fewer
// than three is the command line's error, never read here.
class OperandEquations final : public EquationSource {
 public:
  explicit OperandEquations(std::vector<std::string_view> operands) : operands_(std::move(operands)) {}
  std::string_view PlacePrefix() const override { return "argument "; }
  bool Next(SourcedEquation& into) override;
  bool Ready() override { return true; }
  std::optional<int> Failure() const override { return std::nullopt; }

 private:
  std::vector<std::string_view> operands_;
  std::size_t next_ = 0;
};

}  // namespace zquad
