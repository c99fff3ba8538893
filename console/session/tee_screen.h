#pragma once

#include "console/screen_output.h"

namespace zquad {

// The dialogue on two screens at once: at a terminal whose standard output
// goes to a file, the terminal shows it and the file gets the transcript.
class TeeScreen : public ScreenOutput {
 public:
  TeeScreen(ScreenOutput& shown, ScreenOutput& recorded) : shown_(shown), recorded_(recorded) {}

  void ClearScreen() override { Both(&ScreenOutput::ClearScreen); }
  void SetTextColour(std::uint8_t colour) override {
    shown_.SetTextColour(colour);
    recorded_.SetTextColour(colour);
  }
  void WriteText(std::string_view text) override {
    shown_.WriteText(text);
    recorded_.WriteText(text);
  }
  void WriteBlock(std::string_view text, std::span<const ColourChange> colours) override {
    shown_.WriteBlock(text, colours);
    recorded_.WriteBlock(text, colours);
  }
  void Echo(std::string_view typed) override {
    shown_.Echo(typed);
    recorded_.Echo(typed);
  }
  void MoveBack() override { Both(&ScreenOutput::MoveBack); }
  void EraseLast() override { Both(&ScreenOutput::EraseLast); }
  void EndLine() override { Both(&ScreenOutput::EndLine); }
  void SetEditing(bool editing) override {
    shown_.SetEditing(editing);
    recorded_.SetEditing(editing);
  }
  void Flush() override { Both(&ScreenOutput::Flush); }
  void EndLineForMessage() override { Both(&ScreenOutput::EndLineForMessage); }
  std::optional<int> Failure() const override {
    const std::optional<int> failure = recorded_.Failure();
    return failure ? failure : shown_.Failure();
  }

 private:
  void Both(void (ScreenOutput::*operation)()) {
    (shown_.*operation)();
    (recorded_.*operation)();
  }

  ScreenOutput& shown_;
  ScreenOutput& recorded_;
};

}  // namespace zquad
