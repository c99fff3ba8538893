#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "console/stream/data_lines.h"

namespace zquad::testing {

// A result's data line as a string of its own.
inline std::string DataLine(DataFormat format, const EquationResult& result) {
  std::string line(DataLineCapacity(result), '\0');
  line.resize(static_cast<std::size_t>(WriteDataLine(line.data(), format, result) - line.data()));
  return line;
}

// UTF-8 text as a JSON string, quotes included: `"`, `\` and control
// characters escaped, everything else as it is. The data lines' own writer
// is checked against it.
inline std::string JsonString(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  return quoted + '"';
}

}  // namespace zquad::testing
