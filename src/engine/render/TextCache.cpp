#include "engine/render/TextCache.h"

#include <functional>
#include <list>
#include <unordered_map>

namespace engine {

namespace {
struct State {
    std::list<std::shared_ptr<TextImage>> lru;  ///< most recent first
    std::unordered_multimap<std::size_t, std::list<std::shared_ptr<TextImage>>::iterator> index;
    std::size_t capacity = 256;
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

// Keeps at most `keep` texts that nobody holds; only those may go, least recent first.
void Evict(State& s, std::size_t keep) {
    std::size_t unused = 0;
    for (auto& img : s.lru)
        unused += img.use_count() == 1;
    for (auto it = s.lru.end(); unused > keep && it != s.lru.begin();) {
        --it;
        if (it->use_count() != 1) continue;
        const std::size_t h = Hash((*it)->style());
        auto range = s.index.equal_range(h);
        for (auto r = range.first; r != range.second; ++r)
            if (r->second == it) {
                s.index.erase(r);
                break;
            }
        it = s.lru.erase(it);
        --unused;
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
    Evict(s, s.capacity > 0 ? s.capacity - 1 : 0);
    s.lru.push_front(std::make_shared<TextImage>(style));
    s.index.emplace(h, s.lru.begin());
    return s.lru.front();
}

void TextCache::SetCapacity(std::size_t n) {
    S().capacity = n;
    Evict(S(), n);
}

std::size_t TextCache::size() {
    return S().lru.size();
}

void TextCache::Clear() {
    S().lru.clear();
    S().index.clear();
}

}  // namespace engine
