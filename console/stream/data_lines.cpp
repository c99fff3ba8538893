#include "console/stream/data_lines.h"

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

// Every text as glyphs: the results are ASCII already, and no entry's byte
// can end a field or a line.
std::string TsvField(const std::optional<std::string>& text) { return text ? GlyphText(*text) : ""; }

std::string TsvLine(const EquationResult& r) {
  return TsvField(r.a) + '\t' + TsvField(r.b) + '\t' + TsvField(r.c) + '\t' + TsvField(r.delta) + '\t' +
         std::to_string(r.solutions) + '\t' + TsvField(r.z1) + '\t' + TsvField(r.z2) + '\n';
}

std::string JsonValue(const std::optional<std::string>& text) { return text ? JsonString(GlyphText(*text)) : "null"; }

std::string JsonLine(const EquationResult& r) {
  return "{\"a\":" + JsonValue(r.a) + ",\"b\":" + JsonValue(r.b) + ",\"c\":" + JsonValue(r.c) +
         ",\"delta\":" + JsonValue(r.delta) + ",\"solutions\":" + std::to_string(r.solutions) +
         ",\"z1\":" + JsonValue(r.z1) + ",\"z2\":" + JsonValue(r.z2) + "}\n";
}

}  // namespace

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

std::string DataHeader(DataFormat format) { return format == DataFormat::kTsv ? TsvHeader() : ""; }

std::string DataLine(DataFormat format, const EquationResult& result) {
  return format == DataFormat::kTsv ? TsvLine(result) : JsonLine(result);
}

}  // namespace zquad
