/*
 * Shows the pointing hand when play starts and hides it when a selection ends, both through static
 * events held only while the component is enabled. Showing first fills `items` with a run of
 * like-coloured balls, from which GetItemsPositions derives the hand's path. Once the hand has
 * been hidden after a showing, `showed` keeps it away.
 */
#include "session/TutorialManager.h"

#include <algorithm>

#include "board/Camera2DFollow.h"
#include "board/IColorableComponent.h"
#include "board/Item.h"
#include "board/SelectionManager.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "session/HandTutorial.h"
#include "session/LevelManager.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(TutorialManager)

void TutorialManager::Awake() {
    if (!tutorial) tutorial = gameObject()->Find("Hand");
    if (tutorial) {
        // The hand gets its link back to this component before it is ever switched on from here.
        if (auto* hand = tutorial->GetComponent<HandTutorial>()) hand->tutorialManager = this;
        tutorial->SetActive(false);
    }
}

void TutorialManager::OnEnable() {
    startToken_ = LevelManager::OnStartPlay.Subscribe([this] { ShowHand(); });
    endedToken_ = SelectionManager::OnSelectionEnded.Subscribe([this] { DisableTutorial(); });
}

void TutorialManager::OnDisable() {
    // The handlers capture `this`, so they must not outlive the enabled state.
    LevelManager::OnStartPlay.Unsubscribe(startToken_);
    SelectionManager::OnSelectionEnded.Unsubscribe(endedToken_);
}

// Positions are read afresh on each call; balls destroyed or switched off since the pick are left
// out.
std::vector<Vector3> TutorialManager::GetItemsPositions() const {
    std::vector<Vector3> points;
    for (const auto& item : items)
        if (item && item->gameObject()->activeInHierarchy()) {
            const Vector3 p = item->transform().position();
            points.push_back({p.x + 1, p.y - 1, p.z});
        }
    return points;
}

void TutorialManager::ShowHand() {
    const LevelScriptable* asset =
        LevelManager::Instance ? LevelManager::Instance->levelAsset() : nullptr;
    if (showed || !tutorial || !asset || asset->Tutorial <= 0) return;
    PickItems();
    // Also covers a run whose balls do not all carry an Item.
    if (items.size() < 3) return;
    tutorial->SetActive(true);
}

void TutorialManager::PickItems() {
    items.clear();
    if (!Camera2DFollow::Instance) return;
    // The lowest ball that starts a run of three: the hand shows a chain the player can make.
    auto visible = Camera2DFollow::Instance->GetVisibleItems();
    // Ascending y, so the search below starts from the bottom.
    std::sort(visible.begin(), visible.end(), [](auto* a, auto* b) {
        return a->transform().position().y < b->transform().position().y;
    });
    for (IColorableComponent* start : visible) {
        // A negative colour cannot start a run.
        if (!start || start->color < 0) continue;
        std::vector<IColorableComponent*> run{start};
        // Breadth-first growth: `run` is both result and queue, and it is indexed because
        // push_back may move its storage. It stops at kHandItems balls.
        for (size_t k = 0; k < run.size() && static_cast<int>(run.size()) < kHandItems; ++k)
            for (IColorableComponent* n : run[k]->GetNearMatches())
                if (n && n->color == start->color &&
                    std::find(run.begin(), run.end(), n) == run.end() &&
                    static_cast<int>(run.size()) < kHandItems)
                    run.push_back(n);
        if (run.size() < 3) continue;
        for (IColorableComponent* c : run)
            if (auto* item = c->GetComponent<Item>()) items.emplace_back(item);
        return;
    }
}

void TutorialManager::DisableTutorial() {
    // A selection that ends while the hand is hidden does not count as the showing, so a later
    // start of play can still bring it up.
    if (showed || !tutorial || !tutorial->activeSelf()) return;
    tutorial->SetActive(false);
    showed = true;
}
