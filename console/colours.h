#pragma once

#include <cstdint>

namespace zquad::colour {

// The colours of the 16-colour text palette that the dialogue shows.
constexpr std::uint8_t kLightGrey = 7;
constexpr std::uint8_t kLightGreen = 10;
constexpr std::uint8_t kYellow = 14;

}  // namespace zquad::colour
