/*
 * Runs one coroutine that watches the board and, after idle time, pulses a chain the player could
 * draw. Enabling the component and each OnNextMove restart that loop; the start of a selection
 * stops it. A pass goes on to FindHint only while play is on and the board is still. FindHint
 * leaves its result in tips_, which carries it across the wait before the pulse; an empty result
 * goes to the session's no-match check instead.
 */
#include "board/TipsManager.h"

#include <algorithm>

#include "board/Camera2DFollow.h"
#include "board/HighlightManager.h"
#include "board/IColorableComponent.h"
#include "board/IHighlightableComponent.h"
#include "board/SelectionManager.h"
#include "board/TouchBlocker.h"
#include "engine/ComponentFactory.h"
#include "engine/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "session/LevelManager.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(TipsManager)

namespace {

bool Playing() {
    return LevelManager::Instance && LevelManager::Instance->gameStatus() == GameState::Playing;
}

}  // namespace

void TipsManager::OnEnable() {
    selectionToken_ = SelectionManager::OnSelectionStarted.Subscribe([this] { StopTips(); });
    nextMoveToken_ = LevelManager::OnNextMove.Subscribe([this] { CheckItems(); });
    CheckItems();
}

void TipsManager::OnDisable() {
    // Both handlers capture this, so they are removed here; otherwise each new enabling would add
    // a second pair.
    SelectionManager::OnSelectionStarted.Unsubscribe(selectionToken_);
    LevelManager::OnNextMove.Unsubscribe(nextMoveToken_);
    selectionToken_ = nextMoveToken_ = 0;
}

void TipsManager::Start() {
    if (Camera* main = Camera::main()) camera2DFollow = main->GetComponent<Camera2DFollow>();
    // Room for twice the items the level starts with, made before play: looking at the board
    // then never grows the lists.
    GameObject::FindObjectsOfType(snapshotScratch_);
    // With 100 items at the start this gives 2 * 100 + 64 = 264 places.
    const size_t room = 2 * snapshotScratch_.size() + kListRoom;
    snapshotScratch_.reserve(room);
    snapshot_.reserve(room);
    tips_.reserve(room);
    visible_.reserve(room);
    group_.reserve(room);
    reach_.reserve(room);
}

void TipsManager::CheckItems() {
    // Stopping first keeps a single loop alive; a restart drops a pending hint and counts the idle
    // time from zero.
    StopAllCoroutines();
    StartCoroutine(HintLoop());
}

void TipsManager::StopTips() {
    StopAllCoroutines();
}

Camera2DFollow* TipsManager::PlayCamera() {
    return camera2DFollow ? camera2DFollow : Camera2DFollow::Instance;
}

Routine TipsManager::HintLoop() {
    // An undisturbed board first pulses about 2 + 2 + 5 = 9 s after a restart, then about every 7
    // s.
    co_await WaitForSeconds(kStartDelay);
    snapshot_.clear();
    GameObject::FindObjectsOfType(snapshotScratch_);
    for (IColorableComponent* c : snapshotScratch_)
        snapshot_.emplace_back(c);
    while (true) {
        // Only a board in play is looked at; outside play no outline stays on.
        while (!Playing()) {
            HighlightManager::DisableOutline();
            co_await WaitForSeconds(kPause);
        }
        co_await EndOfFrame();
        co_await WaitForSeconds(kPause);
        if (BoardMoving()) continue;

        FindHint();
        LevelManager* lm = LevelManager::Instance;
        // While the drag lock is set an empty result is not reported; the next pass looks again.
        if (tips_.empty() && lm && (!lm->touchBlocker || !lm->touchBlocker->blocked()))
            lm->NoMatches();
        co_await WaitForSeconds(kShowDelay);

        if (!Playing()) HighlightManager::DisableOutline();
        Debug::Log("CheckItems");
        // The balls were found kShowDelay seconds ago, so each reference is tested again before
        // use.
        for (const auto& c : tips_)
            if (c)
                if (auto* h = c->GetComponent<IHighlightableComponent>()) h->SetTip();
        tips_.clear();
    }
}

bool TipsManager::BoardMoving() const {
    for (const auto& c : snapshot_) {
        // A ball back in its pool is not on the board, whatever its body last did.
        if (!c || !c->gameObject()->activeInHierarchy()) continue;
        if (auto* body = c->GetComponent<Rigidbody2D>();
            body && body->velocity().magnitude() > kMovingSpeed)
            return true;
    }
    return false;
}

void TipsManager::FindHint() {
    tips_.clear();
    Camera2DFollow* cam = PlayCamera();
    if (!cam) return;
    std::vector<IColorableComponent*>& visible = visible_;
    std::vector<IColorableComponent*>& group = group_;
    cam->GetVisibleItems(visible);
    for (IColorableComponent* item : visible) {
        group.clear();
        // The group a chain begun on this ball could use; looking must not paint wild balls.
        HighlightManager::GetGroup(item, item->color, reach_);
        // Keeps only members in view, each once, so balls off screen cannot make up the needed
        // length.
        for (IColorableComponent* member : reach_)
            if (std::find(visible.begin(), visible.end(), member) != visible.end() &&
                std::find(group.begin(), group.end(), member) == group.end())
                group.push_back(member);
        // A group of 2 is passed over; the first of 3 or more wins and ends the search.
        if (group.size() > 2) {
            tips_.assign(group.begin(), group.end());
            if (LevelManager::Instance) LevelManager::Instance->UnHighlightBoostIcons();
            return;
        }
    }
}
