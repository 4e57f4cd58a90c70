#pragma once
// The booster kinds; stored and compared as 32-bit ints.
#include <cstdint>

enum class BoostType : std::int32_t {
    Flower = 0,
    Multicolor = 1,
    Spiral = 2,
    Moves = 3,
    Hammer = 4,
    None = 5,
};
