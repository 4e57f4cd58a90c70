#include "engine/render/TextCache.h"

#include <functional>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/SceneManager.h"

namespace engine {

namespace {
using Entries = std::list<std::shared_ptr<TextImage>>;
using Index = std::unordered_multimap<std::size_t, Entries::iterator>;

struct State {
    Entries lru;  ///< most recent first
    Index index;
    // Texts let go and their index nodes, kept to be laid out again as new ones: a new text then
    // allocates nothing once as many have been let go.
    Entries spare;
    std::vector<Index::node_type> spareNodes;
    std::size_t capacity = TextCache::kDefaultCapacity;
    std::size_t byteCapacity = TextCache::kDefaultByteCapacity;
};

State& S() {
    static State s;
    return s;
}

std::size_t Hash(const TextStyle& st) {
    std::size_t h = std::hash<std::string>{}(st.text);
    h ^= static_cast<std::size_t>(st.pixelSize) * 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h ^= static_cast<std::size_t>(st.outlinePixels) * 31 + static_cast<std::size_t>(st.align);
    h ^= static_cast<std::size_t>(st.wrapWidth) << 16;
    return h;
}

void Evict(State& s, std::size_t keep, std::size_t keepBytes);

// The texts of the scene left behind are let go once the next one is built: they would otherwise
// stay in the cache, a level's worth after each level, until pushed out.
[[maybe_unused]] const EventToken kTrimEachScene =
    SceneManager::sceneLoaded().Subscribe([](const std::string&) { Evict(S(), 0, 0); });

// Keeps at most `keep` texts that nobody holds, and at most `keepBytes` of their pixels; only
// those may go, least recent first.
void Evict(State& s, std::size_t keep, std::size_t keepBytes) {
    std::size_t unused = 0, bytes = 0;
    for (auto& img : s.lru)
        if (img.use_count() == 1) {
            ++unused;
            bytes += img->rasterBytes();
        }
    for (auto it = s.lru.end(); (unused > keep || bytes > keepBytes) && it != s.lru.begin();) {
        --it;
        if (it->use_count() != 1) continue;
        const std::size_t h = Hash((*it)->style());
        auto range = s.index.equal_range(h);
        for (auto r = range.first; r != range.second; ++r)
            if (r->second == it) {
                s.spareNodes.push_back(s.index.extract(r));
                break;
            }
        bytes -= (*it)->rasterBytes();
        (*it)->DropPixels();
        const auto next = std::next(it);
        s.spare.splice(s.spare.begin(), s.lru, it);
        it = next;
        --unused;
    }
}

// Entries and index nodes for a cache's worth of texts, made at once when the first is needed, so
// that filling the cache in play allocates nothing; the index gets its buckets for as many, and
// each text room for a banner's string (longer ones than fit in a string itself).
void MakeAhead(State& s) {
    constexpr std::size_t kReservedChars = 48;
    s.index.reserve(2 * s.capacity);
    s.spareNodes.reserve(s.capacity);
    while (s.lru.size() + s.spare.size() < s.capacity) {
        s.spare.push_front(std::make_shared<TextImage>(TextStyle{}));
        s.spare.front()->Reserve(kReservedChars);
        s.spareNodes.push_back(s.index.extract(s.index.emplace(0, s.spare.begin())));
    }
}
}  // namespace

std::shared_ptr<TextImage> TextCache::Get(const TextStyle& style) {
    State& s = S();
    const std::size_t h = Hash(style);
    auto range = s.index.equal_range(h);
    for (auto r = range.first; r != range.second; ++r) {
        if ((*r->second)->style() == style) {
            s.lru.splice(s.lru.begin(), s.lru, r->second);
            return *r->second;
        }
    }
    // Room for the new text too, which is likely to be let go later.
    Evict(s, s.capacity > 0 ? s.capacity - 1 : 0, s.byteCapacity);
    if (s.spare.empty()) MakeAhead(s);
    if (s.spare.empty()) {
        s.lru.push_front(std::make_shared<TextImage>(style));
    } else {
        s.lru.splice(s.lru.begin(), s.spare, s.spare.begin());
        s.lru.front()->Reset(style);
    }
    if (s.spareNodes.empty()) {
        s.index.emplace(h, s.lru.begin());
    } else {
        Index::node_type node = std::move(s.spareNodes.back());
        s.spareNodes.pop_back();
        node.key() = h;
        node.mapped() = s.lru.begin();
        s.index.insert(std::move(node));
    }
    return s.lru.front();
}

void TextCache::SetCapacity(std::size_t n) {
    S().capacity = n;
    Evict(S(), n, S().byteCapacity);
}

void TextCache::SetByteCapacity(std::size_t bytes) {
    S().byteCapacity = bytes;
    Evict(S(), S().capacity, bytes);
}

std::size_t TextCache::size() {
    return S().lru.size();
}

std::size_t TextCache::rasterBytes() {
    std::size_t bytes = 0;
    for (auto& img : S().lru)
        bytes += img->rasterBytes();
    return bytes;
}

void TextCache::TrimUnused() {
    Evict(S(), 0, 0);
}

void TextCache::Clear() {
    S().lru.clear();
    S().index.clear();
    S().spare.clear();
    S().spareNodes.clear();
}

}  // namespace engine
