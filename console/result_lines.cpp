#include "console/result_lines.h"

#include <cstdio>

#include "console/glyphs.h"

namespace zquad {

namespace {

constexpr const char* kFieldNames[] = {"a", "b", "c", "delta", "solutions", "z1", "z2"};

std::string TsvHeader() {
  std::string line;
  for (const char* name : kFieldNames) {
    if (!line.empty()) line += '\t';
    line += name;
  }
  return line + '\n';
}

std::string TsvLine(const EquationResult& r) {
  const auto orEmpty = [](const std::optional<std::string>& text) { return text.value_or(""); };
  return GlyphText(r.a) + '\t' + GlyphText(r.b) + '\t' + GlyphText(r.c) + '\t' + orEmpty(r.delta) + '\t' +
         std::to_string(r.solutions) + '\t' + orEmpty(r.z1) + '\t' + orEmpty(r.z2) + '\n';
}

// The text is UTF-8 already; only what JSON does not take as it is, is escaped.
std::string JsonString(std::string_view text) {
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

std::string JsonValue(const std::optional<std::string>& text) { return text ? JsonString(*text) : "null"; }

std::string JsonLine(const EquationResult& r) {
  return "{\"a\":" + JsonString(GlyphText(r.a)) + ",\"b\":" + JsonString(GlyphText(r.b)) +
         ",\"c\":" + JsonString(GlyphText(r.c)) + ",\"delta\":" + JsonValue(r.delta) +
         ",\"solutions\":" + std::to_string(r.solutions) + ",\"z1\":" + JsonValue(r.z1) +
         ",\"z2\":" + JsonValue(r.z2) + "}\n";
}

}  // namespace

std::string DataHeader(DataFormat format) { return format == DataFormat::kTsv ? TsvHeader() : ""; }

std::string DataLine(DataFormat format, const EquationResult& result) {
  return format == DataFormat::kTsv ? TsvLine(result) : JsonLine(result);
}

}  // namespace zquad
