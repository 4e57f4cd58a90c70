#pragma once
// One level's marker on the map: its number, its stars (0-3) and, while the level is locked, a
// lock. It grows a little under the mouse, shrinks while pressed, and a tap selects its level.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class MapLevel : public engine::Component {
  public:
    /// How far a finger may move between press and release for the press to count as a tap.
    static constexpr float kTapSlop = 24.0f;
    /// Tag of the highlight placed on the current marker.
    static constexpr const char* kIdleEffectTag = "idleCircle";

    int Number = 0;
    bool IsLocked = false;
    int StarsCount = 0;
    engine::Ref<engine::GameObject> Lock;
    /// Where the avatar stands for this level, relative to the marker.
    engine::Vector3 PathPivot{0, 2.1f, 0};
    /// When set, reaching the level loads this scene.
    std::string SceneName;
    engine::Ref<engine::GameObject> Star1, Star2, Star3;
    engine::Ref<engine::GameObject> DarkStar1, DarkStar2, DarkStar3;
    engine::Ref<engine::GameObject> StarsHoster, SolidStarsHoster;
    engine::Ref<engine::GameObject> SolidStars0, SolidStars1, SolidStars2, SolidStars3;
    float OverScale = 1.05f;
    float ClickScale = 0.95f;
    /// Radius of the tap area, world units.
    float tapRadius = 1.1f;

    /// Shows `stars` and the lock as the map decided.
    void UpdateState(int stars, bool locked);
    void UpdateStars(int stars);
    /// Moves the one highlight of the map onto this marker.
    void SetEffect();
    /// The avatar's standing point in the world.
    engine::Vector3 PathPivotPosition() const;
    /// True when the world point lies on the marker's tap area.
    bool Contains(engine::Vector2 world) const;

    /// Builds the marker's pictures under `marker`, named as the map expects.
    static MapLevel* Create(engine::GameObject* parent, int number, engine::Vector3 position);

    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void Serialize(engine::Fields& f) override;

  private:
    void Scale(float factor);
    void RestoreScale();
    void OnTapped();

    engine::Vector3 restScale_{1, 1, 1};
    bool scaled_ = false;
    bool pressed_ = false;
    engine::Vector2 pressAt_{};
};
