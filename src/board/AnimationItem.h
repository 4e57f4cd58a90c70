#pragma once
// Scale animations of an item's visual child: grow when selected, shrink back, the bonus bounce
// and the squash of a recolour.
#include <functional>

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
    /// `onChange` at once, then the scale to 0.1 and back to 1 in 0.2 s each. (The change is
    /// only called, never kept: any callable will do, and none is copied to the heap.)
    template <class F>
    void NoMatches(F&& onChange) {
        onChange();
        NoMatchesBounce();
    }
    /// The scale to 0.1 and back to 1 in 0.2 s each.
    void NoMatchesBounce();

  private:
    struct Step {
        float x, y, duration;
    };
    /// At most three steps, kept by value in the running routine: an animation costs no heap.
    struct Steps {
        Step step[3];
        int count = 0;
    };
    /// Plays the steps one after another from the current scale; `onFinished` after the last.
    void Play(Steps steps, std::function<void()> onFinished);
    engine::Routine Run(Steps steps, std::function<void()> onFinished);
    engine::Component* Owner();
};
