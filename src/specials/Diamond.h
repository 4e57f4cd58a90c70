#pragma once
// The collectable of the level's diamond target. It lies on the board under physics; touching
// the collection line, or being released by a box, collects it: it flies through the middle of
// the screen to the HUD's diamond counter and counts toward the target when it gets there.
#include <array>
#include <string>
#include <vector>

#include "board/ICameraTarget.h"
#include "board/ICollectable.h"
#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Renderer.h"
#include "shared/IPoolable.h"

namespace engine {
class Camera;
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine
class Camera2DFollow;

class Diamond : public engine::Component,
                public ICollectable,
                public IPoolable,
                public ICameraTarget {
  public:
    /// Names of the HUD elements the diamond flies to: the target's picture, else its counter.
    static constexpr const char* TargetIconName = "TargetIcon";
    static constexpr const char* CounterName = "TargetDiamonds";
    /// Seconds from the start of the flight to the landing chime.
    static constexpr float CollectDoneSoundDelay = 1.43f;
    /// Where the counter is taken to be when the HUD has none (viewport units).
    static constexpr engine::Vector2 FallbackCounterViewport{0.5f, 0.93f};

    /// Set once collected; cleared when taken from the pool.
    bool Collected = false;
    /// The local scale at creation, given back on reuse.
    engine::Vector3 saveScale;
    /// The flight path in viewport units over the flight's normalised time: start, the
    /// screen's centre, the counter. Keys, not curves, so that a flight allocates nothing.
    std::array<engine::Keyframe, 3> curveX{}, curveY{};
    /// Seconds the flight to the counter takes.
    float flightTime = 1.43f;
    /// A diamond laid in the level keeps still until the level's fall begins; after that it
    /// wakes once the camera sees it. Diamonds from the pool fall at once.
    bool holdUntilFall = true;

    void Awake() override;
    void Update() override;
    void Serialize(engine::Fields& f) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    /// True once collected, and already while a delayed collection is on its way.
    bool IsCollected() override;
    /// Starts the flight to the counter; ignored once collected.
    void Collect() override;
    void OnGetFromPool(engine::Vector2 pos) override;

    int CameraTargetRank() const override { return DiamondRank; }
    /// The followed diamond's part of the level's fall: its physics wakes 1 s later.
    void StartFall() override;
    /// Stops the diamond where it is, shrinks it a little and collects it `sec` seconds later.
    void DelayedCollect(float sec);

    /// The flight's start: the path from here through the screen's centre to the counter.
    void OnStartClip();
    /// One frame of the flight at normalised time `t`.
    void OnPrecessFrame(float t);
    /// The landing: the diamond counts, the session checks for a win, the diamond goes back to
    /// its pool.
    void OnAnimationFinished();

    /// Waiting for the level's fall, its physics off.
    bool held() const { return held_; }

    /// A diamond of `tag` from the pool, placed at `pos`; null when the pool has none.
    static Diamond* FromPool(const std::string& tag, engine::Vector2 pos);
    /// A diamond of `tag` from the pool at `pos`, collected at once; when none can be had it is
    /// credited directly, so a level never becomes unwinnable.
    static void ReleaseCollected(const std::string& tag, engine::Vector2 pos);
    /// Counts one diamond toward the target with nothing flying, then checks for a win.
    static void CreditDirectly();
    /// Diamonds collected (or about to be) that have not reached the counter yet.
    static int InFlight();
    /// Where the counter is, in viewport units of `cam`.
    static engine::Vector2 CounterViewportPoint(const engine::Camera& cam);

  private:
    engine::Routine FallLater();
    engine::Routine CollectLater(float sec);
    engine::Routine Flight();
    void SetPhysics(bool on);
    void Release();
    bool MayWake() const;
    void PaintOpaque();

    engine::Rigidbody2D* body_ = nullptr;
    engine::Collider2D* collider_ = nullptr;
    std::vector<engine::SpriteRenderer*> renderers_;
    int spriteLayer_ = 0;
    int spriteOrder_ = 0;
    engine::SpriteMaskInteraction spriteMask_ = engine::SpriteMaskInteraction::None;
    bool held_ = false;
    bool collectPending_ = false;
    /// The camera of the level whose followed diamond has begun to fall; the other held
    /// diamonds of that level wake when it sees them.
    static engine::Ref<Camera2DFollow> fallStartedBy_;
};
