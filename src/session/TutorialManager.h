#pragma once
// The hand pointer's teacher on a level that names a tutorial: once play begins it picks a run of
// touching balls of one colour for the hand to glide over, and takes the hand away after the
// player's first chain.
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"

class Item;

class TutorialManager : public engine::Component {
  public:
    /// Balls the hand visits at most.
    static constexpr int kHandItems = 4;

    std::vector<engine::Ref<Item>> items;
    engine::Ref<engine::GameObject> tutorial;
    bool showed = false;

    /// The points the hand visits: each item's position offset by (+1, -1).
    std::vector<engine::Vector3> GetItemsPositions() const;
    /// Takes the hand away for good.
    void DisableTutorial();
    /// Picks the balls to show and shows the hand.
    void ShowHand();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void PickItems();
    engine::EventToken startToken_ = 0, endedToken_ = 0;
};
