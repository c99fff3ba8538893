#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace zquad::testing {

// A terminal that follows ECMA-48 to the letter: BS stops at the left
// column, cursor moves stop at the edges, and a glyph in the last column
// either wraps at once or waits for the next glyph, as terminals differ.
// Every code point is one cell; SGR is ignored.
class StrictTerminal {
 public:
  enum class Wrap { kImmediate, kDeferred };

  StrictTerminal(int width, int height, Wrap wrap)
      : width_(width), height_(height), wrap_(wrap), cells_(height, std::vector<std::string>(width, " ")) {}

  void Feed(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1b && i + 1 < bytes.size() && bytes[i + 1] == '[') {
        i = ControlSequence(bytes, i + 2);
      } else if (b < 32) {
        Control(b);
        ++i;
      } else {
        std::size_t length = b < 0x80 ? 1 : b < 0xe0 ? 2 : b < 0xf0 ? 3 : 4;
        Glyph(std::string(bytes.substr(i, length)));
        i += length;
      }
    }
  }

  // A resize that keeps the rows as they are (no reflow), as xterm does.
  void Resize(int width) {
    for (auto& row : cells_) row.resize(width, " ");
    width_ = width;
    col_ = std::min(col_, width_ - 1);
    pending_ = false;
  }

  std::string Row(int r) const {
    std::string text;
    for (const auto& cell : cells_[r]) text += cell;
    return text;
  }
  int CursorRow() const { return row_; }
  int CursorColumn() const { return col_; }
  int Scrolled() const { return scrolled_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  void LineFeed() {
    if (row_ + 1 < height_) {
      ++row_;
      return;
    }
    cells_.erase(cells_.begin());
    cells_.emplace_back(width_, " ");
    ++scrolled_;
  }

  void Control(unsigned char b) {
    pending_ = false;
    if (b == '\r') col_ = 0;
    if (b == '\n') LineFeed();
    if (b == '\b' && col_ > 0) --col_;
  }

  void Glyph(std::string glyph) {
    if (pending_) {
      pending_ = false;
      col_ = 0;
      LineFeed();
    }
    cells_[row_][col_] = std::move(glyph);
    if (col_ + 1 < width_) {
      ++col_;
    } else if (wrap_ == Wrap::kDeferred) {
      pending_ = true;
    } else {
      col_ = 0;
      LineFeed();
    }
  }

  std::size_t ControlSequence(std::string_view bytes, std::size_t i) {
    std::vector<int> params(1, 0);
    for (; i < bytes.size(); ++i) {
      const char c = bytes[i];
      if (c >= '0' && c <= '9') {
        params.back() = params.back() * 10 + (c - '0');
      } else if (c == ';') {
        params.push_back(0);
      } else {
        Sequence(params, c);
        return i + 1;
      }
    }
    return i;
  }

  void Sequence(const std::vector<int>& params, char final) {
    pending_ = false;
    const int n = std::max(params[0], 1);
    switch (final) {
      case 'A':
        row_ = std::max(row_ - n, 0);
        break;
      case 'B':
        row_ = std::min(row_ + n, height_ - 1);
        break;
      case 'C':
        col_ = std::min(col_ + n, width_ - 1);
        break;
      case 'D':
        col_ = std::max(col_ - n, 0);
        break;
      case 'G':
        col_ = std::min(n, width_) - 1;
        break;
      case 'H':
        row_ = std::min(n, height_) - 1;
        col_ = params.size() > 1 ? std::min(std::max(params[1], 1), width_) - 1 : 0;
        break;
      case 'J':
        Erase(params[0]);
        break;
      default:
        break;  // SGR and the like change no cell
    }
  }

  void Erase(int mode) {
    for (int r = 0; r < height_; ++r) {
      for (int c = 0; c < width_; ++c) {
        const bool after = r > row_ || (r == row_ && c >= col_);
        if (mode == 2 || (mode == 0 && after)) cells_[r][c] = " ";
      }
    }
  }

  int width_, height_;
  Wrap wrap_;
  std::vector<std::vector<std::string>> cells_;
  int row_ = 0, col_ = 0;
  bool pending_ = false;
  int scrolled_ = 0;
};

}  // namespace zquad::testing
