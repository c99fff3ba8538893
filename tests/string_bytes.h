#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "console/byte_source.h"

namespace zquad::testing {

// The bytes a terminal sends, every one at hand at once; then its input ends.
class StringBytes : public ByteSource {
 public:
  explicit StringBytes(std::string bytes) : bytes_(std::move(bytes)) {}
  int Next(int) override { return at_ < bytes_.size() ? static_cast<unsigned char>(bytes_[at_++]) : kEnded; }
  bool Ready() const override { return at_ < bytes_.size(); }

 private:
  std::string bytes_;
  std::size_t at_ = 0;
};

}  // namespace zquad::testing
