#include "console/stream/result_stream.h"

namespace zquad {

ResultStream::ResultStream(int fd, DataFormat format, When when) : format_(format), when_(when), out_(fd) {
  Put(DataHeader(format));
}

void ResultStream::Put(const std::string& line) {
  if (when_ == When::kAtFinish) {
    held_ += line;
  } else {
    out_.Append(line);
  }
}

void ResultStream::WriteResult(const EquationResult& result) { Put(DataLine(format_, result)); }

void ResultStream::Flush() { out_.Flush(); }

void ResultStream::Finish() {
  out_.Append(held_);
  held_.clear();
  out_.Close();
}

}  // namespace zquad
