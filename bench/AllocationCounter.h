#pragma once
// Counts heap allocations at the C allocator (malloc, calloc, realloc, the aligned forms), so
// that what C libraries and containers allocate is seen as well as operator new. Linked into the
// benchmark and the test programs. Counts are per thread: a frame's count is not disturbed by the
// audio or network threads.
#include <cstddef>
#include <cstdint>

namespace bench {

class AllocationCounter {
  public:
    /// False in the sanitizer build, which owns malloc and whose debug library code allocates
    /// where the optimised one does not.
    static bool available();
    /// Allocations made by the calling thread since it started.
    static std::uint64_t count();
    /// Bytes the heap holds for the program now (every thread).
    static std::size_t liveBytes();
    /// While on, every allocation of the calling thread prints its call stack to stderr (finding
    /// what a frame allocates; symbolise the addresses with addr2line).
    static void SetTrace(bool on);
};

}  // namespace bench
