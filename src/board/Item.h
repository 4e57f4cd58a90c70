#pragma once
// The board ball: its kind, its conversion into another pooled object (a striped ball, a
// booster), the short delayed step of its destruction and its reset when taken from the pool.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/IHittable.h"
#include "board/ItemsTypes.h"
#include "board/StripeKind.h"
#include "engine/Component.h"
#include "engine/render/Sprite.h"
#include "shared/IPoolable.h"

namespace engine {
class ResetHook;
class SpriteRenderer;
class Text;
}  // namespace engine

class Item : public engine::Component, public IHittable, public IPoolable {
  public:
    ItemsTypes NextType = ItemsTypes::NONE;
    ItemsTypes CurrentType = ItemsTypes::NONE;
    ItemsTypes debugType = ItemsTypes::NONE;

    /// Kind sprites by colour index (`ChocoBombItems` by 0); given as sprite names.
    std::vector<std::string> packageItems, ChocoBombItems, bombItems, itemsAnimation;
    engine::SpriteRenderer* sprRenderer = nullptr;
    /// Whether the template animates its visual (only its presence matters).
    bool anim = false;

    bool destroying = false;
    bool animationFinished = false;
    std::string timerTextPrefab, wickBurningPrefab;
    engine::Ref<engine::Text> timerText;
    int bombTimer = 0;
    bool awaken = true;
    bool falling = false;
    Item* item = nullptr;
    int id = 0;
    float xScale = 1, yScale = 1;
    engine::Vector3 saveSpritePosition;

    ItemsTypes nextType() const { return NextType; }
    void SetNextType(ItemsTypes t) { NextType = t; }
    ItemsTypes currentType() const { return CurrentType; }
    void SetCurrentType(ItemsTypes t) { CurrentType = t; }

    void Awake() override;
    void OnEnable() override;
    void Serialize(engine::Fields& f) override;

    /// Replaces this ball by a fresh pooled object of `tagType` at the same place and returns
    /// it; without `stripedSubtype` a striped one gets a row or column stripe at random. The
    /// ball goes back to its pool without counting as destroyed. A special ball is left as it
    /// is (null).
    engine::GameObject* ChangeType(const std::string& tagType,
                                   std::optional<StripeKind> stripedSubtype = std::nullopt);
    engine::GameObject* SetType(const std::string& tagType) { return ChangeType(tagType); }
    void FinishedChangeType();
    void SetupBomb();

    /// The ball's own part of a hit: waits 0.1 s (the pop grows the ball a little), shows the
    /// score when asked, then runs `callback`. Ignored while one is already running.
    virtual void DestroyItem(bool showScore, const std::string& anim_name, bool explEffect,
                             bool directly, std::function<void()> callback);

    void Hit(engine::Vector2 pos, std::function<void()> callback) override;
    void OnGetFromPool(engine::Vector2 pos) override;

    int color() const;
    void SetColor(int value);

    void SleepItem();
    void SetAnimationDestroyingFinished();

    /// The visual child (first child), or null.
    engine::Transform* visual() const;

    /// Sends a flying flower off from `from` to a target of its own choosing. The flower is a
    /// special, above the board in the layers, so the specials install it; an item of kind
    /// FLOWER calls it when it is destroyed.
    using FlowerLauncher = void (*)(engine::Vector2 from);
    static FlowerLauncher launchFlower;

  private:
    engine::Routine DestroyRoutine(bool showScore, std::function<void()> callback);
    /// Shows the pending kind's sprite (only for colours its array has).
    void ApplyKindSprite(ItemsTypes kind);
    void AttachIngredientMarker();
    static int nextId_;
    static const engine::ResetHook kResetIds;
};
