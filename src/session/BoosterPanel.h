#pragma once
// The booster buttons a scene shows: in a level's HUD (on "LevelUI") the hammer and the extra
// moves at the foot of the screen, with the hammer's tip above them; in the pre-level menu the
// row of the three boosters placed when the level starts. Buttons already in the scene are used
// as they are.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "session/BoostType.h"

class BoostIcon;

namespace engine {
class GameObject;
}

class BoosterPanel : public engine::Component {
  public:
    static constexpr const char* kHammerName = "BoostHammer";
    static constexpr const char* kMovesName = "BoostMoves";
    static constexpr const char* kRowName = "Boosters";
    static constexpr const char* kToolTipName = "HammerToolTip";
    /// Buttons' size in reference pixels.
    static constexpr float kButtonSize = 190.0f;

    void Awake() override;

    /// A booster button of `type` called `name` under `parent`, centred on `position` from
    /// `anchor`.
    static BoostIcon* MakeButton(engine::GameObject* parent, const std::string& name,
                                 BoostType type, engine::Vector2 anchor, engine::Vector2 position,
                                 float size = kButtonSize);
    /// The pre-level menu's row of the flower, multicolor and spiral buttons ("Flower",
    /// "Multicolor", "Spiral" under kRowName), with its caption.
    static engine::GameObject* BuildPreLevelRow(engine::GameObject* panel, float y);
    /// The name of a pre-level kind's button in that row.
    static const char* PreLevelButtonName(BoostType type);
};
