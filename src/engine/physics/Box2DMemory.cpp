#include "engine/physics/Box2DMemory.h"

#include <box2d/b2_settings.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <type_traits>
#include <utility>

#include "engine/AddressSanitizer.h"

#if PONDLET_ADDRESS_SANITIZER
// Declared here because not every compiler ships the sanitizer's header.
extern "C" void __asan_poison_memory_region(void const volatile* p, std::size_t n);
extern "C" void __asan_unpoison_memory_region(void const volatile* p, std::size_t n);
#define PONDLET_POISON(p, n) __asan_poison_memory_region((p), (n))
#define PONDLET_UNPOISON(p, n) __asan_unpoison_memory_region((p), (n))
#else
#define PONDLET_POISON(p, n) ((void)(p), (void)(n))
#define PONDLET_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine::Box2DMemory {

namespace {

// Each block starts with its capacity, in a header as wide as malloc's alignment, so that
// Box2D's part stays aligned as malloc's would be.
constexpr std::size_t kHeader = alignof(std::max_align_t);
constexpr int kKeep = 16;
constexpr std::size_t kPage = 4096;
/// Blocks from this size on are the solver's, which vary from step to step.
constexpr std::size_t kRoomyFrom = 32 * 1024;

struct Kept {
    char* block;
    std::size_t capacity;
};

struct State {
    std::mutex mutex;
    Kept kept[kKeep] = {};
    int keptCount = 0;
    int live = 0;
    std::uint64_t fromMalloc = 0, reused = 0;
};
// Box2D runs on the main thread; the lock is for a world stepped elsewhere (a tool, a test) and
// costs nothing uncontended. Never destroyed, so a world freed by a static destructor finds it.
static_assert(std::is_trivially_destructible_v<State>);
constinit State gState;

/// Room for `size` bytes; a large block gets a quarter more, since the solver's blocks grow and
/// shrink a little with the contacts from one step to the next.
std::size_t CapacityFor(std::size_t size) {
    if (size < kRoomyFrom) return (size + kHeader - 1) / kHeader * kHeader;
    const std::size_t roomy = size + size / 4;
    return (roomy + kPage - 1) / kPage * kPage;
}

/// The smallest kept block that holds `size` bytes without being more than twice as large (a
/// small request must not take the block a large one will want).
char* TakeKept(State& s, std::size_t size) {
    int best = -1;
    for (int i = 0; i < s.keptCount; ++i) {
        const std::size_t c = s.kept[i].capacity;
        if (c < size || c / 2 > size) continue;
        if (best < 0 || c < s.kept[best].capacity) best = i;
    }
    if (best < 0) return nullptr;
    char* block = s.kept[best].block;
    for (int i = best; i + 1 < s.keptCount; ++i)
        s.kept[i] = s.kept[i + 1];
    --s.keptCount;
    return block;
}

Kept& Smallest(State& s) {
    int smallest = 0;
    for (int i = 1; i < s.keptCount; ++i)
        if (s.kept[i].capacity < s.kept[smallest].capacity) smallest = i;
    return s.kept[smallest];
}

std::size_t CapacityOf(const char* block) {
    std::size_t capacity;
    std::memcpy(&capacity, block, sizeof capacity);
    return capacity;
}

void Release(char* block) {
    PONDLET_UNPOISON(block + kHeader, CapacityOf(block));
    std::free(block);
}

}  // namespace

Stats stats() {
    State& s = gState;
    std::lock_guard lock(s.mutex);
    Stats out;
    out.fromMalloc = s.fromMalloc;
    out.reused = s.reused;
    out.live = s.live;
    out.kept = s.keptCount;
    for (int i = 0; i < s.keptCount; ++i)
        out.keptBytes += s.kept[i].capacity;
    return out;
}

}  // namespace engine::Box2DMemory

using namespace engine::Box2DMemory;

void* b2Alloc_Default(int32 size) {
    const std::size_t want = size > 0 ? static_cast<std::size_t>(size) : 1;
    State& s = gState;
    {
        std::lock_guard lock(s.mutex);
        ++s.live;
        if (char* block = TakeKept(s, want)) {
            ++s.reused;
            PONDLET_UNPOISON(block + kHeader, want);
            return block + kHeader;
        }
        ++s.fromMalloc;
    }
    const std::size_t capacity = CapacityFor(want);
    auto* block = static_cast<char*>(std::malloc(kHeader + capacity));
    if (!block) {
        std::lock_guard lock(s.mutex);
        --s.live;
        return nullptr;
    }
    std::memcpy(block, &capacity, sizeof capacity);
    PONDLET_POISON(block + kHeader + want, capacity - want);
    return block + kHeader;
}

void b2Free_Default(void* mem) {
    if (!mem) return;
    char* block = static_cast<char*>(mem) - kHeader;
    char* drop[kKeep + 1];
    int dropCount = 0;
    State& s = gState;
    {
        std::lock_guard lock(s.mutex);
        --s.live;
        if (s.live == 0) {
            // The last world is gone: its blocks go back to the heap.
            for (int i = 0; i < s.keptCount; ++i)
                drop[dropCount++] = s.kept[i].block;
            s.keptCount = 0;
            drop[dropCount++] = block;
        } else {
            // When full, the smallest block goes: a world torn down frees many small blocks at
            // once, and they must not push out the solver's large ones.
            Kept freed{block, CapacityOf(block)};
            PONDLET_POISON(mem, freed.capacity);
            if (s.keptCount < kKeep) {
                s.kept[s.keptCount++] = freed;
            } else {
                Kept& smallest = Smallest(s);
                if (smallest.capacity < freed.capacity) std::swap(smallest, freed);
                drop[dropCount++] = freed.block;
            }
        }
    }
    for (int i = 0; i < dropCount; ++i)
        Release(drop[i]);
}
