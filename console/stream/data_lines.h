#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/equation_record.h"

namespace zquad {

// The data formats of solved equations, one line each: tab-separated values
// under a header line, or JSON Lines. The fields are a, b, c, delta,
// solutions, z1, z2 and line; an entry's control bytes and bytes from 128 up are
// written as their glyphs, so a field never holds a tab or a line end, and
// every line is UTF-8 ending with LF. A JSON field is that text as a JSON
// string: `"` and `\` escaped.
// A value (delta, z1, z2) is the program's notation, digits, signs, the point
// and i, and stands as it is.
enum class DataFormat { kTsv, kJson };

// How the data lines are written.
struct DataOptions {
  DataFormat format = DataFormat::kTsv;
  // The TSV header line; without it, the lines of inputs solved apart and
  // put together are those of the inputs solved as one.
  bool header = true;
};

// What comes before the first equation: the field names for TSV, nothing for
// JSON Lines.
std::string_view DataHeader(DataFormat format);

// The most bytes WriteDataLine can make of the result.
std::size_t DataLineCapacity(const EquationResult& result);
// The result's line, written from `out` on, which has room for
// DataLineCapacity(result) bytes; gives the end of what it wrote.
char* WriteDataLine(char* out, DataFormat format, const EquationResult& result);

}  // namespace zquad
