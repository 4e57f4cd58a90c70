#include "AllocationCounter.h"

#include <execinfo.h>
#include <malloc.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {
thread_local std::uint64_t tCount = 0;
thread_local bool tTrace = false;
thread_local bool tInTrace = false;

[[maybe_unused]] void Note() {
    ++tCount;
    if (!tTrace || tInTrace) return;
    tInTrace = true;
    void* frames[24];
    const int n = backtrace(frames, 24);
    static const char kMark[] = "-- allocation\n";
    (void)!write(2, kMark, sizeof kMark - 1);
    backtrace_symbols_fd(frames, n, 2);
    tInTrace = false;
}
}  // namespace

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PONDLET_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(PONDLET_ASAN)
// The sanitizer's runtime owns malloc, and its build is a debug build whose instrumented library
// code allocates where the optimised one does not: its counts would say nothing about the game,
// so it does not count. Declared here because not every compiler ships the header.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();

namespace bench {
bool AllocationCounter::available() {
    return false;
}
std::size_t AllocationCounter::liveBytes() {
    return __sanitizer_get_current_allocated_bytes();
}
}  // namespace bench

#else
// glibc's own entry points: the replacements below count, then forward to them.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t size) {
    Note();
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
    Note();
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) {
    Note();
    return __libc_realloc(p, size);
}
void free(void* p) {
    __libc_free(p);
}
void* memalign(std::size_t align, std::size_t size) {
    Note();
    return __libc_memalign(align, size);
}
void* aligned_alloc(std::size_t align, std::size_t size) {
    Note();
    return __libc_memalign(align, size);
}
int posix_memalign(void** out, std::size_t align, std::size_t size) {
    if (align % sizeof(void*) != 0 || (align & (align - 1)) != 0) return EINVAL;
    Note();
    void* p = __libc_memalign(align, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void* valloc(std::size_t size) {
    Note();
    return __libc_memalign(static_cast<std::size_t>(sysconf(_SC_PAGESIZE)), size);
}
}

namespace bench {
bool AllocationCounter::available() {
    return true;
}
std::size_t AllocationCounter::liveBytes() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}
}  // namespace bench
#endif

namespace bench {
std::uint64_t AllocationCounter::count() {
    return tCount;
}
void AllocationCounter::SetTrace(bool on) {
    tTrace = on;
}
}  // namespace bench
