/*
 * Finds linked balls by asking IColorableComponent::GetNearMatches for one ball's neighbours at a
 * time and remembering which were already met. The drag-time walk recurses into the shared
 * itemToDestroyGlobalList and writes the chain colour into wild balls as it goes, while GetGroup
 * grows a caller's list and changes no ball. GetLinePath picks a starting ball from the chain and
 * passes a fixed direction to GetPathRecursively, which steps greedily towards the destination.
 * The working lists are static and have no lock, so these calls belong on one thread.
 */
#include "board/HighlightManager.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "board/IColorableComponent.h"
#include "board/IHighlightableComponent.h"
#include "board/SelectionManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "session/LevelManager.h"

using namespace engine;

namespace {
// A chain as long as a board is wide and tall, from the start: a walk never grows the list.
constexpr size_t kChainRoom = 512;
}  // namespace

std::vector<IColorableComponent*> HighlightManager::itemToDestroyGlobalList = [] {
    std::vector<IColorableComponent*> made;
    made.reserve(kChainRoom);
    return made;
}();

namespace {
// Clearing keeps the reserved capacity, so the list still has its room after a reset.
const engine::ResetHook kReset{[] { HighlightManager::itemToDestroyGlobalList.clear(); }};
}  // namespace

namespace {
bool Contains(const std::vector<IColorableComponent*>& list, const IColorableComponent* c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

constexpr size_t kWalkDepth = 256;
constexpr size_t kNeighbours = 32;

// A group member's neighbours while GetGroup walks, with room made at start-up.
std::vector<IColorableComponent*> gGroupNear = [] {
    std::vector<IColorableComponent*> made;
    made.reserve(kNeighbours);
    return made;
}();

// Unsigned angle in degrees, 0 to 180. A vector shorter than 1e-6 has no usable direction and
// yields 0, which the path walk ranks as a perfect heading. The clamp stops a rounded cosine just
// above 1 from making acos return NaN.
float AngleBetween(Vector2 a, Vector2 b) {
    float la = a.magnitude(), lb = b.magnitude();
    if (la < 1e-6f || lb < 1e-6f) return 0.0f;
    float cosv = Mathf::Clamp(Vector2::Dot(a, b) / (la * lb), -1.0f, 1.0f);
    return std::acos(cosv) * Mathf::Rad2Deg;
}
}  // namespace

const std::vector<IColorableComponent*>& HighlightManager::GetNearMatches(
    IColorableComponent* item) {
    itemToDestroyGlobalList.clear();
    // A null item gives an empty list; without a LevelManager the list holds the item alone.
    if (!item) return itemToDestroyGlobalList;
    itemToDestroyGlobalList.push_back(item);
    if (LevelManager::Instance) {
        auto* selection = LevelManager::Instance->GetComponent<SelectionManager>();
        int c = selection ? selection->selectedColor : -1;
        GetNearMatchesRecursively(item, c);
    }
    return itemToDestroyGlobalList;
}

void HighlightManager::GetNearMatchesRecursively(IColorableComponent* item, int selectedColor) {
    // One neighbour list per depth of the walk, kept from call to call: a deque, so that a
    // deeper level added on the way keeps the shallower ones where they are.
    static std::deque<std::vector<IColorableComponent*>> levels = [] {
        // As deep as a chain across a board, each level room for a ball's neighbours.
        std::deque<std::vector<IColorableComponent*>> made(kWalkDepth);
        for (auto& level : made)
            level.reserve(kNeighbours);
        return made;
    }();
    static size_t depth = 0;
    // Writes the field directly, so the sprite stays as it was, and the colour remains after the
    // walk. With selectedColor 3 a wild ball then looks for neighbours of colour 3; left at -1 it
    // would match wild balls only.
    if (selectedColor != -1 && item->color == -1) item->color = selectedColor;
    if (levels.size() <= depth) levels.emplace_back();
    // This reference stays in use while deeper calls run, so each depth needs its own list; a
    // shared one would be overwritten in the middle of the loop below.
    std::vector<IColorableComponent*>& near = levels[depth];
    item->GetNearMatches(item->color, near);
    ++depth;
    for (IColorableComponent* n : near) {
        if (Contains(itemToDestroyGlobalList, n)) continue;
        // Listed before the recursion: two touching balls find each other, and the Contains test
        // ends the walk only for balls already in the list.
        itemToDestroyGlobalList.push_back(n);
        GetNearMatchesRecursively(n, selectedColor);
    }
    --depth;
}

std::vector<IColorableComponent*> HighlightManager::GetGroup(IColorableComponent* item,
                                                             int chainColor) {
    std::vector<IColorableComponent*> group;
    GetGroup(item, chainColor, group);
    return group;
}

void HighlightManager::GetGroup(IColorableComponent* item, int chainColor,
                                std::vector<IColorableComponent*>& group) {
    group.clear();
    if (!item) return;
    group.push_back(item);
    std::vector<IColorableComponent*>& near = gGroupNear;  // filled and read within one step
    // The group doubles as the work queue, giving breadth-first order. It grows inside the loop,
    // so it is read by index; an iterator could dangle after a reallocation.
    for (size_t i = 0; i < group.size(); ++i) {
        const IColorableComponent* x = group[i];
        x->GetNearMatches(x->color == -1 ? chainColor : x->color, near);
        for (IColorableComponent* n : near)
            if (!Contains(group, n)) group.push_back(n);
    }
}

void HighlightManager::GetLinePath(IHighlightableComponent* item,
                                   IHighlightableComponent*& closestSelectedItem,
                                   const std::vector<IHighlightableComponent*>& list,
                                   std::vector<IHighlightableComponent*>& path) {
    path.clear();
    closestSelectedItem = nullptr;
    float best = Mathf::Infinity;
    Vector2 target = item->transform().position();
    for (auto* s : list) {
        if (!s) continue;
        float d = Vector2::Distance(s->transform().position(), target);
        // The strict comparison keeps the earliest entry of the list when two are equally near.
        if (d < best) {
            best = d;
            closestSelectedItem = s;
        }
    }
    if (!closestSelectedItem) return;
    // Points from the item back to the chain ball, the same sense in which the walk measures its
    // steps. If the item is itself the nearest entry, the walk returns at once and the path stays
    // empty.
    Vector2 d = Vector2(closestSelectedItem->transform().position()) - target;
    GetPathRecursively(closestSelectedItem, d, path, item);
    // A dead end leaves a null as the last entry. Once it is removed the path may stop short of
    // the item, so reaching it is not guaranteed.
    std::erase(path, nullptr);
}

void HighlightManager::GetPathRecursively(IHighlightableComponent* current, Vector2 direction,
                                          std::vector<IHighlightableComponent*>& countedItems,
                                          IHighlightableComponent* destItem) {
    // A walk, one step per neighbour: stops at the destination or at a dead end. Visited balls
    // are never candidates again, so it cannot run in circles.
    for (;;) {
        if (!current || current == destItem) return;
        IHighlightableComponent* choice = nullptr;
        float bestAngle = Mathf::Infinity;
        if (current->iColorableComponent) {
            Vector2 here = current->transform().position();
            // Read before the next step asks.
            static std::vector<IColorableComponent*> near = [] {
                std::vector<IColorableComponent*> made;
                made.reserve(kNeighbours);
                return made;
            }();
            current->iColorableComponent->GetNearMatches(current->iColorableComponent->color, near);
            for (IColorableComponent* n : near) {
                auto* h = n->GetComponent<IHighlightableComponent>();
                if (!h || std::count(countedItems.begin(), countedItems.end(), h) > 0) continue;
                // Both vectors point backwards, so the smallest angle is the step heading most
                // directly for the destination. From (0,0) to (3,0) the direction is (-3,0): a
                // neighbour at (1,0) gives (-1,0) and 0 degrees, one at (0,1) gives 90. The
                // direction is not recomputed along the way.
                float a = AngleBetween(direction, here - Vector2(h->transform().position()));
                if (a < bestAngle) {
                    bestAngle = a;
                    choice = h;
                }
            }
        }
        // Pushed even when null: the next turn sees the null and returns.
        countedItems.push_back(choice);
        current = choice;
    }
}

void HighlightManager::WhiteOtherObjects(const std::vector<IHighlightableComponent*>& items,
                                         Color color) {
    for (auto* h : items) {
        if (!h) continue;
        h->SetTint(color);
        h->SetLight(true);
    }
}

// Goes through the objects found by type, not a chain's list, so balls that have already left the
// chain are switched off too.
void HighlightManager::DisableOutline() {
    for (auto* h : GameObject::FindObjectsOfType<IHighlightableComponent>())
        h->SetOutline(false);
}

void HighlightManager::DisableCircleLight() {
    for (auto* h : GameObject::FindObjectsOfType<IHighlightableComponent>())
        h->SetLight(false);
}
