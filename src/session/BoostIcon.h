#pragma once
// A booster button, in the pre-level menu (flower, multicolor, spiral: ticked to be placed when
// the level starts) or in the level's HUD (extra moves and the hammer, used in play). It shows the
// owned count, "+" and the booster shop when there is none, the tick of a pre-level choice, and
// for the hammer arms the board's tap-to-smash mode.
//
// Children (made when the object has none): "highlight" (a glow), "booster_01" (the booster's
// picture) and "Indicator" with "Indicator/Count" (the count text) and "Indicator/Count/Check"
// (the tick).
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "session/BoostType.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class IHighlightableComponent;

class BoostIcon : public engine::Component {
  public:
    BoostType type = BoostType::None;
    /// Shows the count, or "+".
    engine::Text* boostCount = nullptr;
    /// The pre-level booster is ticked.
    bool check = false;
    /// The count last read from the inventory.
    int count = 0;
    /// The picture of the hammer shown over a blow.
    std::string hammerSprite = "Sprites/hammer";
    /// Template of the extra-moves flight; empty makes one in code.
    std::string extraMoveEffectPrefab;
    /// Seconds between checks for an empty count.
    float interval = 0.1f;
    float timer = 0.0f;

    static constexpr const char* kIndicator = "Indicator";
    static constexpr const char* kCount = "Indicator/Count";
    static constexpr const char* kCheck = "Indicator/Count/Check";
    static constexpr const char* kHighlight = "highlight";
    static constexpr const char* kPicture = "booster_01";
    /// Shown while the hammer is armed, under "LevelUI".
    static constexpr const char* kHammerToolTipPath = "Canvas/HammerToolTip";
    /// Extra moves add this many moves.
    static constexpr int kExtraMoves = 5;
    /// The hammer strikes every item within this radius of the tapped one.
    static constexpr float kHammerRadius = 1.0f;
    /// The hammer shrinks from kHammerStartScale to kHammerEndScale in kHammerTime seconds.
    static constexpr float kHammerTime = 0.2f;
    static constexpr float kHammerStartScale = 3.5f;
    static constexpr float kHammerEndScale = 0.3f;
    /// The picture's rest size and its pulse while highlighted.
    static constexpr float kRestScale = 0.9f;
    static constexpr float kPulseScale = 1.08f;
    static constexpr float kPulseTime = 0.45f;

    /// The press handler.
    void ActivateBoost();
    /// For a hammer button: the blow on `item`.
    void Activate(IHighlightableComponent* item);
    /// The hammer blow: the item and every item within kHammerRadius are hit once the hammer
    /// has come down.
    void HammerExplode(IHighlightableComponent* item);
    /// Sends the extra-moves flight to the moves counter; the moves are added when it lands.
    /// A press while a flight is on its way is ignored.
    void UsingExtraMove();
    /// The armed booster is put away without being spent.
    void UnCheckBoost();
    /// Flips the tick: the tick mark shows when ticked, the count when not.
    void Check();
    void InitBoost();
    void UpdateCount();
    /// The inventory count of this kind (0 before the records are loaded).
    int GetCount() const;
    /// The inventory count of a kind (0 before the records are loaded, and for None).
    static int CountOf(BoostType type);
    /// What the count text says: 0 for "+".
    int BoostCount() const;
    void ShowPlus(bool show);
    /// Opens the booster shop at this kind's inventory key.
    static void OpenBoostShop(BoostType type);
    void LockBoost();
    void UnLockBoost();
    /// Tints the picture; the button is pressable, and the count shows, only when `status`;
    /// the hammer tip shows only when not.
    void SetUIBoost(engine::Color color, bool status);
    void Highlight();
    void UnHighlight();
    bool IsLocked() const { return false; }
    bool highlighted() const;
    /// An extra-moves flight of this button is on its way (until it lands).
    bool flightRunning() const { return static_cast<bool>(flight_); }
    void OnBought(BoostType boughtType);
    void OnSpent(BoostType spentType);

    /// The picture of a kind.
    static std::string PictureOf(BoostType type);
    /// The picture of a kind as `name` under `parent`: the bombs draw their markings and shine
    /// as layers over the sphere, as on the board.
    static engine::Image* MakePicture(engine::GameObject* parent, const std::string& name,
                                      BoostType type, engine::Vector2 position, float size);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Serialize(engine::Fields& f) override;

  private:
    void Build();
    engine::GameObject* Child(const char* path) const;
    static void Click();
    /// In-play kinds: the extra moves and the hammer.
    bool InPlayKind() const { return type == BoostType::Moves || type == BoostType::Hammer; }
    static bool PreLevelKind(BoostType t) {
        return t == BoostType::Flower || t == BoostType::Multicolor || t == BoostType::Spiral;
    }

    engine::Image* picture_ = nullptr;
    engine::Button* button_ = nullptr;
    engine::Ref<engine::GameObject> flight_;
    engine::TweenHandle pulse_;
    engine::EventToken boughtToken_ = 0, spentToken_ = 0;
};
