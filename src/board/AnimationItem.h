#pragma once
// Scale animations of an item's visual child: grow when selected, shrink back, the bonus bounce
// and the squash of a recolour.
#include <array>
#include <functional>
#include <initializer_list>

#include "engine/Component.h"

class AnimationItem : public engine::Component {
  public:
    float scale = 1.2f;
    float time = 0.2f;
    /// The visual child (the item's first child), taken at creation.
    engine::Transform* childTransform = nullptr;

    void Awake() override;
    void Serialize(engine::Fields& f) override;

    /// Current scale to `scale` in `time`.
    void Selected(std::function<void()> onFinished);
    /// Current scale back to 1 in 0.2 s.
    void DeSelected(std::function<void()> onFinished);
    /// (x, y) to (1.2x, 1.3y) in 0.15 s, to half of that in 0.3 s, to 1 in 0.1 s.
    void BonusAppear(std::function<void()> onFinished);
    /// `onChange` at once, then the scale to 0.1 and back to 1 in 0.2 s each.
    void NoMatches(std::function<void()> onChange);

  private:
    struct Step {
        float x, y, duration;
    };
    /// The steps of one animation, held in place: selecting a ball allocates nothing.
    struct Steps {
        static constexpr size_t kMax = 3;
        std::array<Step, kMax> at{};
        size_t count = 0;
    };
    /// Plays the steps one after another from the current scale; `onFinished` after the last.
    void Play(std::initializer_list<Step> steps, std::function<void()> onFinished);
    /// Each step eases both axes from the scale it starts at (flat at both ends), one value a
    /// frame until its time is up, then waits for the next frame's update to begin the next.
    engine::Routine Run(Steps steps, std::function<void()> onFinished);
    engine::Component* Owner();
};
