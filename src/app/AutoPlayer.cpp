#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "board/Camera2DFollow.h"
#include "board/IColorableComponent.h"
#include "board/IDestroyableComponent.h"
#include "board/IExplodable.h"
#include "board/IHighlightableComponent.h"
#include "board/SelectionManager.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "session/LevelManager.h"
#include "specials/Diamond.h"
#include "specials/Multicolor.h"
#include "specials/SpecialFired.h"

using namespace engine;

namespace {

bool Visible(const IHighlightableComponent* h) {
    Camera2DFollow* follow = Camera2DFollow::Instance;
    return !follow || follow->IsObjectVisible(h->transform().position());
}

bool Linkable(const IHighlightableComponent* h) {
    return h && h->selectable && h->iColorableComponent && h->gameObject()->activeInHierarchy() &&
           Visible(h);
}

/// The balls a chain of `color` begun on `start` could use: touching balls of that colour and
/// wild ones, which link onwards as that colour.
std::vector<IHighlightableComponent*> GroupOf(IHighlightableComponent* start, int color) {
    std::vector<IHighlightableComponent*> group{start};
    for (size_t i = 0; i < group.size(); ++i) {
        const IColorableComponent* at = group[i]->iColorableComponent;
        for (IColorableComponent* n : at->GetNearMatches(at->color == -1 ? color : at->color)) {
            auto* h =
                n->highlightable ? n->highlightable : n->GetComponent<IHighlightableComponent>();
            if (!Linkable(h) || std::find(group.begin(), group.end(), h) != group.end()) continue;
            if (color >= 0 && n->color >= 0 && n->color != color) continue;
            group.push_back(h);
        }
    }
    return group;
}

/// The lowest ball of a group: a drag from there sweeps upwards over the rest.
IHighlightableComponent* Lowest(const std::vector<IHighlightableComponent*>& group) {
    return *std::min_element(group.begin(), group.end(), [](auto* a, auto* b) {
        return a->transform().position().y < b->transform().position().y;
    });
}

bool IsSpecial(const IHighlightableComponent* h) {
    return h->iExplodable || h->GetComponent<Multicolor>();
}

/// Orders a group as a walk from its ball `start`: each next ball is the nearest one not yet
/// visited.
std::vector<IHighlightableComponent*> Walk(std::vector<IHighlightableComponent*> group,
                                           size_t start = 0) {
    std::vector<IHighlightableComponent*> path;
    if (group.empty()) return path;
    auto first = group.begin() + static_cast<std::ptrdiff_t>(start);
    path.push_back(*first);
    group.erase(first);
    while (!group.empty()) {
        Vector2 at = path.back()->transform().position();
        auto next = std::min_element(group.begin(), group.end(), [&](auto* a, auto* b) {
            return Vector2::Distance(a->transform().position(), at) <
                   Vector2::Distance(b->transform().position(), at);
        });
        path.push_back(*next);
        group.erase(next);
    }
    return path;
}

/// One screen pixel from `a` towards `b`.
Vector2 Toward(Vector2 a, Vector2 b) {
    Vector2 d = b - a;
    return d.magnitude() > 1e-4f ? d.normalized() : Vector2{1, 0};
}

}  // namespace

void AutoPlayer::OnEnable() {
    endedToken_ = SelectionManager::OnSelectionEnded.Subscribe([this] { RecordRelease(); });
    firedToken_ = SpecialFired::OnFired.Subscribe([this] { ++specialsFired_; });
    nextMoveToken_ = LevelManager::OnNextMove.Subscribe([this] { settled_ = true; });
}

void AutoPlayer::OnDisable() {
    SelectionManager::OnSelectionEnded.Unsubscribe(endedToken_);
    LevelManager::OnNextMove.Unsubscribe(nextMoveToken_);
    SpecialFired::OnFired.Unsubscribe(firedToken_);
}

void AutoPlayer::RecordRelease() {
    LevelManager* lm = LevelManager::Instance;
    if (!lm || lm->moveID() == lastMoveID_) return;
    lastMoveID_ = lm->moveID();
    settled_ = false;
    sinceRelease_ = 0;
    // Raised before the selection lists are emptied: the chain is still there to count.
    auto* selection = lm->GetComponent<SelectionManager>();
    chains_.push_back(selection ? static_cast<int>(selection->highlightedList.size()) : 0);
}

std::vector<IHighlightableComponent*> AutoPlayer::ChooseChain() {
    std::vector<IHighlightableComponent*> best;
    float bestValue = 0.0f;
    std::vector<IHighlightableComponent*> seen;
    std::vector<Vector2> diamonds;
    for (Diamond* d : GameObject::FindObjectsOfType<Diamond>())
        if (!d->IsCollected()) diamonds.push_back(d->transform().position());
    for (auto* h : GameObject::FindObjectsOfType<IHighlightableComponent>()) {
        if (!Linkable(h) || h->iColorableComponent->color < 0) continue;
        if (std::find(seen.begin(), seen.end(), h) != seen.end()) continue;
        const int color = h->iColorableComponent->color;
        auto group = GroupOf(h, color);
        seen.insert(seen.end(), group.begin(), group.end());
        if (group.size() < 3) continue;
        // The game links what the first touched ball reaches, and reach is not always mutual
        // (a box reaches further than a ball): the group is taken again from where the drag
        // starts, and from its own first ball when that leaves too little.
        if (auto fromLowest = GroupOf(Lowest(group), color); fromLowest.size() >= 3)
            group = std::move(fromLowest);
        const float base = static_cast<float>(group.size()) + TargetValue(group, diamonds);
        // The specials fire where the chain ends: from the end of the usual walk, or from the
        // special itself when the walk is turned round to finish on it.
        std::vector<std::vector<IHighlightableComponent*>> walks{Walk(group)};
        for (size_t i = 0; i < group.size(); ++i)
            if (IsSpecial(group[i])) {
                auto toSpecial = Walk(group, i);
                std::reverse(toSpecial.begin(), toSpecial.end());
                walks.push_back(std::move(toSpecial));
            }
        for (auto& walk : walks) {
            const float value = base + BlastValue(walk);
            if (value > bestValue) {
                bestValue = value;
                best = std::move(walk);
            }
        }
    }
    return best;
}

float AutoPlayer::BlastValue(const std::vector<IHighlightableComponent*>& chain) {
    if (chain.empty()) return 0.0f;
    const Vector3 end = chain.back()->transform().position();
    std::vector<IHighlightableComponent*> cleared;
    auto add = [&](IHighlightableComponent* h) {
        if (h && std::find(chain.begin(), chain.end(), h) == chain.end() &&
            std::find(cleared.begin(), cleared.end(), h) == cleared.end())
            cleared.push_back(h);
    };
    int color = -1;
    for (auto* h : chain)
        if (h->iColorableComponent && h->iColorableComponent->color >= 0)
            color = h->iColorableComponent->color;
    for (auto* h : chain) {
        if (h->iExplodable) {
            for (IHighlightableComponent* x : h->iExplodable->GetDestroyItems(end))
                add(x);
        } else if (h->GetComponent<Multicolor>() && Camera2DFollow::Instance) {
            for (IColorableComponent* c : Camera2DFollow::Instance->GetVisibleItems())
                if (c->color == color) add(c->highlightable);
        }
    }
    float value = 0.0f;
    for (auto* h : cleared)
        value += h->selectable ? kBlastValue : kKnockValue;
    return value;
}

float AutoPlayer::TargetValue(const std::vector<IHighlightableComponent*>& group,
                              const std::vector<Vector2>& diamonds) {
    // Obstacles the chain's pops would knock, by the game's own rule.
    std::vector<IDestroyableComponent*> knocked, around;
    for (auto* h : group) {
        IDestroyableComponent::ObstaclesAround(h->transform().position(), around);
        for (IDestroyableComponent* d : around)
            if (std::find(knocked.begin(), knocked.end(), d) == knocked.end()) knocked.push_back(d);
    }
    float value = kKnockValue * static_cast<float>(knocked.size());
    // Balls between a diamond and the way it falls: popping them lets it down.
    const float down = Camera2DFollow::direction;
    for (Vector2 d : diamonds) {
        float under = 0.0f;
        for (auto* h : group) {
            Vector2 p = h->transform().position();
            if (std::fabs(p.x - d.x) < kUnderWidth && (d.y - p.y) * down > 0.0f) under += 1.0f;
        }
        value += kUnderValue * std::min(under, kUnderCap);
    }
    return value;
}

void AutoPlayer::Update() {
    LevelManager* lm = LevelManager::Instance;
    Camera* cam = Camera::main();
    if (lm && lm->gameStatus() == GameState::PreWinAnimations && scoreBeforeBonus_ < 0)
        scoreBeforeBonus_ = LevelManager::Score;
    if (!lm || !cam || lm->gameStatus() != GameState::Playing) {
        if (dragging_) Input::InjectTouchCanceled(kFinger);
        dragging_ = false;
        calm_ = 0;
        return;
    }
    if (dragging_) {
        if (step_ < plan_.size()) {
            Input::InjectTouchMoved(kFinger, plan_[step_++]);
        } else {
            Input::InjectTouchEnded(kFinger, plan_.back());
            dragging_ = false;
            calm_ = 0;
        }
        return;
    }
    // The game's settle signal, or failing that a generous wait: the bot never stalls.
    ++sinceRelease_;
    calm_ = settled_ || sinceRelease_ > kMaxWaitFrames ? calm_ + 1 : 0;
    if (calm_ < kCalmFrames || lm->Limit() <= 0) return;
    auto chain = ChooseChain();
    if (chain.empty()) return;
    plan_.clear();
    centres_.clear();
    for (auto* h : chain) {
        Vector3 s = cam->WorldToScreenPoint(h->transform().position());
        centres_.push_back({s.x, s.y});
    }
    // Two points on each ball: the finger rests on it a moment, as a player's does, so it
    // becomes the last dragged ball. Every step points along the path: the game looks a little
    // ahead of the finger, and a wiggle sideways would show it a ball off the chain.
    plan_.push_back(centres_[0]);
    if (centres_.size() > 1) plan_.push_back(centres_[0] + Toward(centres_[0], centres_[1]));
    for (size_t i = 1; i < centres_.size(); ++i) {
        plan_.push_back(centres_[i] - Toward(centres_[i - 1], centres_[i]));
        plan_.push_back(centres_[i]);
    }
    step_ = 1;
    dragging_ = true;
    Input::InjectTouchBegan(kFinger, plan_.front());
}
