#pragma once
// Small collection helpers. Random choices go through the engine's seeded Random.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Random.h"

namespace Utility {

class LinqUtils {
  public:
    template <class T, class F>
    static void ForEachY(const std::vector<T>& sequence, F action) {
        for (const auto& e : sequence)
            action(e);
    }

    template <class T>
    static std::vector<T*> WhereNotNull(const std::vector<T*>& sequence) {
        std::vector<T*> out;
        for (T* e : sequence)
            if (e) out.push_back(e);
        return out;
    }

    static void SetActiveAll(const std::vector<engine::GameObject*>& objects, bool active) {
        for (auto* o : objects)
            if (o) o->SetActive(active);
    }

    /// The sequence in a random order (each element gets a random sort key).
    template <class T>
    static std::vector<T> RandomizeOrder(const std::vector<T>& sequence) {
        std::vector<std::pair<std::uint32_t, size_t>> keys;
        keys.reserve(sequence.size());
        for (size_t i = 0; i < sequence.size(); ++i)
            keys.emplace_back(engine::Random::NextUInt(), i);
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> out;
        out.reserve(sequence.size());
        for (auto& k : keys)
            out.push_back(sequence[k.second]);
        return out;
    }

    /// Up to `count` distinct elements chosen at random.
    template <class T>
    static std::vector<T> TakeRandom(const std::vector<T>& sequence, int count) {
        auto shuffled = RandomizeOrder(sequence);
        if (count < 0) count = 0;
        if (static_cast<size_t>(count) < shuffled.size())
            shuffled.resize(static_cast<size_t>(count));
        return shuffled;
    }

    /// Sort keys of a random order: a key and the element's place.
    using RandomKeys = std::vector<std::pair<std::uint32_t, size_t>>;
    /// The same draw as TakeRandom, into `out` (cleared first) with `keys` as room for the sort
    /// keys: nothing is allocated once both have held a sequence this long.
    template <class T>
    static void TakeRandom(const std::vector<T>& sequence, int count, RandomKeys& keys,
                           std::vector<T>& out) {
        keys.clear();
        for (size_t i = 0; i < sequence.size(); ++i)
            keys.emplace_back(engine::Random::NextUInt(), i);
        // By key, and equal keys in the sequence's order: the stable order RandomizeOrder makes.
        std::sort(keys.begin(), keys.end());
        out.clear();
        const size_t n = std::min(keys.size(), static_cast<size_t>(std::max(count, 0)));
        for (size_t k = 0; k < n; ++k)
            out.push_back(sequence[keys[k].second]);
    }

    /// A uniformly random element; the default value when the list is empty.
    template <class T>
    static T NextRandom(const std::vector<T>& list) {
        if (list.empty()) return T{};
        return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }

    template <class T>
    static T SelectRandom(const std::vector<T>& list) {
        return NextRandom(list);
    }

    /// The element when the index is inside the array, else the fallback.
    template <class T>
    static T TryGetElement(const std::vector<T>& array, int index, T fallback) {
        if (index < 0 || static_cast<size_t>(index) >= array.size()) return fallback;
        return array[static_cast<size_t>(index)];
    }

    template <class T>
    static T ElementAtOrDefault(const std::vector<T>& array, int index) {
        return TryGetElement(array, index, T{});
    }

    template <class T>
    static bool AllNull(const std::vector<T*>& sequence) {
        return std::all_of(sequence.begin(), sequence.end(), [](T* e) { return e == nullptr; });
    }

    /// True when any element is null.
    template <class T>
    static bool CheckNull(const std::vector<T*>& sequence) {
        return std::any_of(sequence.begin(), sequence.end(), [](T* e) { return e == nullptr; });
    }

    /// Adds the item and returns it.
    template <class T>
    static T& Addd(std::vector<T>& list, T item) {
        list.push_back(std::move(item));
        return list.back();
    }

    /// The points as a path: from the first, each next one is the nearest not yet taken.
    static std::vector<engine::Vector2> OrderByDistance(
        const std::vector<engine::Vector2>& points) {
        std::vector<engine::Vector2> rest = points, out;
        if (rest.empty()) return out;
        out.push_back(rest.front());
        rest.erase(rest.begin());
        while (!rest.empty()) {
            auto nearest = std::min_element(rest.begin(), rest.end(), [&](auto a, auto b) {
                return engine::Vector2::Distance(a, out.back()) <
                       engine::Vector2::Distance(b, out.back());
            });
            out.push_back(*nearest);
            rest.erase(nearest);
        }
        return out;
    }

    /// The selector over each three consecutive elements.
    template <class T, class F>
    static auto Triplewise(const std::vector<T>& sequence, F selector)
        -> std::vector<decltype(selector(sequence[0], sequence[0], sequence[0]))> {
        std::vector<decltype(selector(sequence[0], sequence[0], sequence[0]))> out;
        for (size_t i = 2; i < sequence.size(); ++i)
            out.push_back(selector(sequence[i - 2], sequence[i - 1], sequence[i]));
        return out;
    }
};

}  // namespace Utility
