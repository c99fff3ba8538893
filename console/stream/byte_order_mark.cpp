#include "console/stream/byte_order_mark.h"

namespace zquad {

namespace {
constexpr std::string_view kUtf8 = "\xEF\xBB\xBF", kUtf16Little = "\xFF\xFE", kUtf16Big = "\xFE\xFF";
static_assert(kUtf8.size() == kUtf8MarkSize);

bool MayBecome(std::string_view start, std::string_view mark) {
  return start.size() < mark.size() && mark.starts_with(start);
}
}  // namespace

ByteOrderMark MarkAtStart(std::string_view start) {
  if (MayBecome(start, kUtf8) || MayBecome(start, kUtf16Little) || MayBecome(start, kUtf16Big)) {
    return ByteOrderMark::kMaybe;
  }
  if (start.starts_with(kUtf8)) return ByteOrderMark::kUtf8;
  if (start.starts_with(kUtf16Little) || start.starts_with(kUtf16Big)) return ByteOrderMark::kUtf16;
  return ByteOrderMark::kNone;
}

std::string_view MarkNotice(ByteOrderMark mark) {
  switch (mark) {
    case ByteOrderMark::kUtf16:
      return "UTF-16 input is not read";
    default:
      return "";
  }
}

}  // namespace zquad
