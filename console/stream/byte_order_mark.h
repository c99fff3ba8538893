#pragma once

#include <cstddef>
#include <string_view>

namespace zquad {

// An editor's mark of the text's encoding at the very start of an input. The
// UTF-8 one says nothing of the lines and is passed over; text in UTF-16 has
// a NUL in every other byte, which would make no line of it an entry, so none
// of it is read.
enum class ByteOrderMark { kNone, kUtf8, kUtf16, kMaybe };

// What the input's first bytes begin with; kMaybe while they are still the
// start of a mark, as when a pipe brings them one by one.
ByteOrderMark MarkAtStart(std::string_view start);
// The bytes the UTF-8 mark takes.
constexpr std::size_t kUtf8MarkSize = 3;
// The warning for line 1 that a mark gets, where it gets one: UTF-16 input,
// which is not read.
std::string_view MarkNotice(ByteOrderMark mark);

}  // namespace zquad
