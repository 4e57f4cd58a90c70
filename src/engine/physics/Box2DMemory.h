#pragma once
// Box2D takes every block it does not carve from its own pools through b2Alloc_Default and
// b2Free_Default, which it calls through the dynamic linker: Box2DMemory.cpp defines them for
// the whole program. The solver's fixed stack of 100 KiB is too small for an island of a few
// hundred touching balls, and it then asks for the rest at every step; freed blocks are kept for
// the next step instead of going back to malloc. Engine-internal; the counts are for tests.
#include <cstddef>
#include <cstdint>

namespace engine::Box2DMemory {

struct Stats {
    std::uint64_t fromMalloc = 0;  ///< blocks Box2D asked for that malloc had to give
    std::uint64_t reused = 0;      ///< blocks Box2D asked for that were kept from earlier
    int live = 0;                  ///< blocks Box2D holds now
    int kept = 0;                  ///< freed blocks kept for reuse
    std::size_t keptBytes = 0;
};

Stats stats();

}  // namespace engine::Box2DMemory
