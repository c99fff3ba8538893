#pragma once

#include "console/screen_output.h"

namespace zquad {

// The dialogue shown nowhere: with keys from a file or a pipe and the results
// written as data, standard output holds the data lines alone.
class NoScreen : public ScreenOutput {
 public:
  void ClearScreen() override {}
  void SetTextColour(std::uint8_t) override {}
  void WriteText(std::string_view) override {}
  void WriteBlock(std::string_view, std::span<const ColourChange>) override {}
  void Echo(std::string_view) override {}
  void MoveBack() override {}
  void EraseLast() override {}
  void EndLine() override {}
  void Flush() override {}
  void EndLineForMessage() override {}
  bool Shows() const override { return false; }
};

}  // namespace zquad
