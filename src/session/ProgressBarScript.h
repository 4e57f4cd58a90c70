#pragma once
// The star bar: a gold fill that grows with the score toward the three-star score, with the
// three star markers on it. The first two sit where their scores fall on the bar, the third at
// its end; each marker's first child (its lit star) shows once that star is earned.
#include <array>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Image;
}

class ProgressBarScript : public engine::Component {
  public:
    static inline ProgressBarScript* Instance = nullptr;
    /// The fill image; its fill amount is the bar's value.
    engine::Image* slider = nullptr;
    float maxWidth = 1.0f;
    /// The markers for one, two and three stars.
    std::array<engine::GameObject*, 3> stars{};

    void ResetBar();
    void AddValue(float value);
    void UpdateDisplay(float value);
    /// True, and the bar emptied, once it is full.
    bool IsFull();
    /// Places the first two markers by the level's star scores and hides the lit stars.
    void PrepareStars();
    /// Local x of a marker for `score` on a bar `width` wide whose end is `star3`.
    static float MarkerX(float width, int score, int star3);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    engine::EventToken loadedToken_{};
};
