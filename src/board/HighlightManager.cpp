#include "board/HighlightManager.h"

#include <algorithm>
#include <cmath>

#include "board/IColorableComponent.h"
#include "board/IHighlightableComponent.h"
#include "board/SelectionManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "session/LevelManager.h"

using namespace engine;

std::vector<IColorableComponent*> HighlightManager::itemToDestroyGlobalList;

namespace {
const engine::ResetHook kReset{[] { HighlightManager::itemToDestroyGlobalList.clear(); }};
}  // namespace

namespace {
bool Contains(const std::vector<IColorableComponent*>& list, const IColorableComponent* c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

float AngleBetween(Vector2 a, Vector2 b) {
    float la = a.magnitude(), lb = b.magnitude();
    if (la < 1e-6f || lb < 1e-6f) return 0.0f;
    float cosv = Mathf::Clamp(Vector2::Dot(a, b) / (la * lb), -1.0f, 1.0f);
    return std::acos(cosv) * Mathf::Rad2Deg;
}
}  // namespace

std::vector<IColorableComponent*> HighlightManager::GetNearMatches(IColorableComponent* item) {
    itemToDestroyGlobalList.clear();
    if (!item) return {};
    itemToDestroyGlobalList.push_back(item);
    if (LevelManager::Instance) {
        auto* selection = LevelManager::Instance->GetComponent<SelectionManager>();
        int c = selection ? selection->selectedColor : -1;
        GetNearMatchesRecursively(item, c);
    }
    return itemToDestroyGlobalList;
}

void HighlightManager::GetNearMatchesRecursively(IColorableComponent* item, int selectedColor) {
    if (selectedColor != -1 && item->color == -1) item->color = selectedColor;
    for (IColorableComponent* n : item->GetNearMatches()) {
        if (Contains(itemToDestroyGlobalList, n)) continue;
        itemToDestroyGlobalList.push_back(n);
        GetNearMatchesRecursively(n, selectedColor);
    }
}

std::vector<IColorableComponent*> HighlightManager::GetGroup(IColorableComponent* item,
                                                             int chainColor) {
    std::vector<IColorableComponent*> group;
    if (!item) return group;
    group.push_back(item);
    for (size_t i = 0; i < group.size(); ++i) {
        const IColorableComponent* x = group[i];
        for (IColorableComponent* n : x->GetNearMatches(x->color == -1 ? chainColor : x->color))
            if (!Contains(group, n)) group.push_back(n);
    }
    return group;
}

std::vector<IHighlightableComponent*> HighlightManager::GetLinePath(
    IHighlightableComponent* item, IHighlightableComponent*& closestSelectedItem,
    const std::vector<IHighlightableComponent*>& list) {
    closestSelectedItem = nullptr;
    float best = Mathf::Infinity;
    Vector2 target = item->transform().position();
    for (auto* s : list) {
        if (!s) continue;
        float d = Vector2::Distance(s->transform().position(), target);
        if (d < best) {
            best = d;
            closestSelectedItem = s;
        }
    }
    std::vector<IHighlightableComponent*> path;
    if (!closestSelectedItem) return path;
    Vector2 d = Vector2(closestSelectedItem->transform().position()) - target;
    GetPathRecursively(closestSelectedItem, d, path, item);
    std::erase(path, nullptr);
    return path;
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
            for (IColorableComponent* n : current->iColorableComponent->GetNearMatches()) {
                auto* h = n->GetComponent<IHighlightableComponent>();
                if (!h || std::count(countedItems.begin(), countedItems.end(), h) > 0) continue;
                float a = AngleBetween(direction, here - Vector2(h->transform().position()));
                if (a < bestAngle) {
                    bestAngle = a;
                    choice = h;
                }
            }
        }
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

void HighlightManager::DisableOutline() {
    for (auto* h : GameObject::FindObjectsOfType<IHighlightableComponent>())
        h->SetOutline(false);
}

void HighlightManager::DisableCircleLight() {
    for (auto* h : GameObject::FindObjectsOfType<IHighlightableComponent>())
        h->SetLight(false);
}
