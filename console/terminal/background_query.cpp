#include "console/terminal/background_query.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "console/terminal/colours.h"
#include "console/terminal/escapes.h"

namespace zquad {

namespace {

constexpr int kAnswerWaitMs = 200;
// A terminal behind tmux answers this soon after tmux itself, on the same
// machine or a near one.
constexpr int kPassedAnswerWaitMs = 50;
constexpr char kEsc = '\x1b', kBel = '\x07';

// ESC ] ... BEL or ESC \: the position after it, or npos when incomplete.
std::size_t OscEnd(std::string_view bytes, std::size_t start, std::string_view& body) {
  for (std::size_t i = start + 2; i < bytes.size(); ++i) {
    if (bytes[i] == kBel || (bytes[i] == '\\' && bytes[i - 1] == kEsc)) {
      const std::size_t bodyEnd = bytes[i] == kBel ? i : i - 1;
      body = bytes.substr(start + 2, bodyEnd - start - 2);
      return i + 1;
    }
  }
  return std::string_view::npos;
}

// ESC [ ? digits and semicolons c: the position after it, npos when incomplete,
// or start when the bytes are no device attributes answer.
std::size_t DeviceAttributesEnd(std::string_view bytes, std::size_t start) {
  if (start + 2 >= bytes.size()) return std::string_view::npos;
  if (bytes[start + 2] != '?') return start;
  for (std::size_t i = start + 3; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == 'c') return i + 1;
    if (!((c >= '0' && c <= '9') || c == ';')) return start;
  }
  return std::string_view::npos;
}

}  // namespace

TerminalAnswers SeparateAnswers(std::string_view bytes) {
  TerminalAnswers answers;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const bool escape = bytes[i] == kEsc && i + 1 < bytes.size();
    if (escape && bytes[i + 1] == ']') {
      std::string_view body;
      const std::size_t end = OscEnd(bytes, i, body);
      if (end == std::string_view::npos) {
        answers.typed.append(bytes.substr(i));
        break;
      }
      // The first answer is of the nearest terminal: tmux, where it has a
      // background of its own, answers before the one it passes the question to.
      if (body.substr(0, 3) == "11;" && !answers.background) answers.background = RgbFromAnswer(body.substr(3));
      i = end;
      continue;
    }
    if (escape && bytes[i + 1] == '[') {
      const std::size_t end = DeviceAttributesEnd(bytes, i);
      if (end == std::string_view::npos) {
        answers.typed.append(bytes.substr(i));
        break;
      }
      if (end != i) {
        ++answers.deviceAttributes;
        i = end;
        continue;
      }
    }
    answers.typed += bytes[i++];
  }
  return answers;
}

BackgroundQuestion QuestionFor(bool insideTmux, bool insideScreen) {
  const std::string_view plain = escapes::kAskBackground;
  if (insideTmux) {
    std::string passed = "\x1bPtmux;";
    for (const char c : plain) passed += c == kEsc ? "\x1b\x1b" : std::string(1, c);
    return {std::string(escapes::kAskBackgroundOnly) + passed + "\x1b\\" + std::string(escapes::kAskAttributes), 2};
  }
  if (insideScreen) return {"\x1bP" + std::string(plain) + "\x1b\\", 1};
  return {std::string(plain), 1};
}

TerminalAnswers AskBackground(int keyboardFd, int screenFd, const BackgroundQuestion& question) {
  if (::write(screenFd, question.bytes.data(), question.bytes.size()) < 0) return {};
  using Clock = std::chrono::steady_clock;
  auto deadline = Clock::now() + std::chrono::milliseconds(kAnswerWaitMs);
  bool firstCame = false;
  std::string bytes;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    pollfd waiting{keyboardFd, POLLIN, 0};
    const int ready = ::poll(&waiting, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char chunk[256];
    const ssize_t n = ::read(keyboardFd, chunk, sizeof chunk);
    if (n <= 0) break;
    bytes.append(chunk, static_cast<std::size_t>(n));
    const int attributes = SeparateAnswers(bytes).deviceAttributes;
    if (attributes >= question.attributeAnswers) break;
    if (attributes > 0 && !firstCame) {
      firstCame = true;
      deadline = std::min(deadline, Clock::now() + std::chrono::milliseconds(kPassedAnswerWaitMs));
    }
  }
  return SeparateAnswers(bytes);
}

}  // namespace zquad
