#pragma once
// The box thrown by a big box: a coloured board item that links into chains like a ball. When
// it is hit it opens, lets out a diamond that is collected a second later, fades and goes back
// to its pool.
#include <functional>
#include <vector>

#include "board/ICameraTarget.h"
#include "board/IHittable.h"
#include "board/ISpecial.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "shared/IPoolable.h"

namespace engine {
class SpriteRenderer;
}
class NestedColor;

class Nested : public engine::Component,
               public IHittable,
               public ISpecial,
               public IPoolable,
               public ICameraTarget {
  public:
    /// Pool tag of the diamond a box lets out.
    static constexpr const char* DiamondTag = "diamond_midle";
    /// The diamond waits this long before it flies to the counter.
    static constexpr float DiamondDelay = 1.0f;

    /// The coloured parts of the box.
    std::vector<NestedColor*> childObjects;
    /// Seconds the opening takes (the crate bursts and lets the diamond out).
    float openTime = 0.4f;
    /// Seconds the coloured parts take to fade once open.
    float fadeTime = 1.0f;

    void Awake() override;
    void Serialize(engine::Fields& f) override;

    /// Opens the box; `callback` is not used: the box takes itself off the board.
    void Hit(engine::Vector2 pos, std::function<void()> callback) override;
    void OnGetFromPool(engine::Vector2 pos) override;
    int CameraTargetRank() const override { return NestedRank; }

    /// The opening's start: the burst, the diamond let out, the box out of the physics.
    void OnOpenStarted();
    /// The opening's end: the coloured parts fade, then the box leaves the board.
    void OnOpenFinished();
    /// Takes the box off the board: the items above wake, the box returns to its pool.
    void DestroyGameObject();
    bool opening() const { return opening_; }

  private:
    engine::Routine Open();
    engine::Routine Fade();
    void SetAlpha(const std::vector<engine::SpriteRenderer*>& renderers, float alpha);

    std::vector<engine::SpriteRenderer*> renderers_;
    std::vector<engine::SpriteRenderer*> partRenderers_;
    std::vector<engine::SpriteRenderer*> crateRenderers_;
    std::vector<int> layers_;
    std::vector<int> orders_;
    std::vector<engine::Color> colors_;
    engine::Vector3 saveScale_;
    engine::Vector3 saveVisualScale_;
    bool opening_ = false;
};
