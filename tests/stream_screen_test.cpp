#include "console/stream/stream_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "pipe_reader.h"

namespace zquad {
namespace {

using testing::PipeReader;

TEST(StreamScreen, PlainLinesWithEditsAppliedAndAFinalLineEnd) {
  PipeReader pipe;
  {
    StreamScreen screen(pipe.WriteEnd());
    screen.SetTextColour(14);
    screen.WriteText("head");
    screen.EndLine();
    screen.ClearScreen();
    screen.WriteText("  a ? ");
    screen.Echo("12\x01");
    screen.EraseLast();
    screen.EraseLast();
    screen.Echo("3");
    screen.MoveBack();
    screen.MoveBack();
    screen.Echo("4");
    screen.ClearScreen();
    screen.WriteText("prompt ");
  }
  EXPECT_EQ(pipe.Written(), "head\n  a ? 43\nprompt \n");
}

TEST(StreamScreen, TypedBytesAreGlyphsAndLfIsTheOnlyControlByte) {
  PipeReader pipe;
  {
    StreamScreen screen(pipe.WriteEnd());
    std::string typed = "a~";
    for (const int b : {1, 7, 9, 14, 27, 127, 155, 255}) typed += static_cast<char>(b);
    screen.Echo(typed);
    screen.EndLine();
  }
  EXPECT_EQ(pipe.Written(), "a~☺•○♫←⌂¢\u00a0\n");
}

TEST(StreamScreen, FlushWritesThePromptButHoldsTypedText) {
  PipeReader pipe;
  StreamScreen screen(pipe.WriteEnd());
  screen.WriteText("  b ? ");
  EXPECT_EQ(pipe.Written(), "");
  screen.Flush();
  EXPECT_EQ(pipe.Written(), "  b ? ");
  screen.Echo("12");
  screen.Flush();
  EXPECT_EQ(pipe.Written(), "");  // may still be erased
  screen.EraseLast();
  screen.EndLineForMessage();
  EXPECT_EQ(pipe.Written(), "1\n");
  screen.EndLineForMessage();  // at the start of a line nothing more is ended
  EXPECT_EQ(pipe.Written(), "");
}

// Where messages go elsewhere, the line is ended for them but nothing need
// go out before them.
TEST(StreamScreen, OutputWaitsForItsBufferWhereMessagesGoElsewhere) {
  PipeReader pipe;
  StreamScreen screen(pipe.WriteEnd(), false);
  screen.WriteText("  b ? ");
  screen.Echo("x");
  screen.EndLineForMessage();
  EXPECT_EQ(pipe.Written(), "");
  screen.Flush();
  EXPECT_EQ(pipe.Written(), "  b ? x\n");
}

// The program's text goes out at once, except behind typed text, which may
// still be edited and holds back whatever follows it on the line.
TEST(StreamScreen, TextBehindTypedTextWaitsWithIt) {
  PipeReader pipe;
  StreamScreen screen(pipe.WriteEnd());
  screen.WriteText("  c ? ");
  screen.Echo("7");
  screen.WriteText(" ok");
  screen.Flush();
  EXPECT_EQ(pipe.Written(), "  c ? ");
  for (int i = 0; i < 4; ++i) screen.MoveBack();  // back over " ok" to the 7
  screen.Echo("\x01");                            // over it: a glyph
  screen.EndLine();
  screen.Flush();
  EXPECT_EQ(pipe.Written(), "☺ ok\n");
}

// A line typed whole reads as its echo and then its end would.
TEST(StreamScreen, ALineTypedWholeIsItsEchoAndItsEnd) {
  PipeReader pipe;
  {
    StreamScreen screen(pipe.WriteEnd());
    screen.WriteText("  a ? ");
    screen.EchoLine("3-2i");
    screen.WriteText("  b ? ");
    screen.EchoLine("\x01\xe9");  // glyphs
    screen.WriteText("  c ? ");
    screen.Echo("1");
    screen.EchoLine("2");  // behind typed text that is still held
    screen.EchoLine("");
  }
  EXPECT_EQ(pipe.Written(), "  a ? 3-2i\n  b ? ☺Θ\n  c ? 12\n\n");
}

// A line of program text reads as the text and then its end would, also
// behind typed text that is still held.
TEST(StreamScreen, ALineOfProgramTextIsTheTextAndItsEnd) {
  PipeReader pipe;
  {
    StreamScreen screen(pipe.WriteEnd());
    screen.WriteLine("Delta = 1");
    screen.WriteText("  a ? ");
    screen.Echo("12");
    screen.MoveBack();
    screen.WriteLine("x");
    screen.WriteLine("");
  }
  EXPECT_EQ(pipe.Written(), "Delta = 1\n  a ? 1x\n\n");
}

// Whole lines of the program's text go out at once, without their colours;
// behind typed text they wait with it, and its glyphs are kept.
TEST(StreamScreen, ABlockOfLinesIsItsText) {
  PipeReader pipe;
  {
    StreamScreen screen(pipe.WriteEnd());
    const ColourChange colours[] = {{0, 14}, {6, 7}};
    screen.WriteBlock("title\n=====\n\n", colours);
    screen.WriteText("  a ? ");
    screen.Echo("7\x01");
    screen.WriteBlock(" ok\nnext\n", colours);
    screen.EraseLast();  // nothing held is left to take back
    screen.WriteText("end");
  }
  EXPECT_EQ(pipe.Written(), "title\n=====\n\n  a ? 7☺ ok\nnext\nend\n");
}

}  // namespace
}  // namespace zquad
