#pragma once
// Counts heap allocations made through operator new in the benchmark binary (the global
// operators are replaced in AllocationCounter.cpp). Box2D's own pools use malloc and are not
// counted.
#include <cstdint>

namespace bench {

class AllocationCounter {
  public:
    /// Allocations since the program started.
    static std::uint64_t count();
};

}  // namespace bench
