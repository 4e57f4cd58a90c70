#pragma once
// The pop-in-then-hide of a short-lived on-screen word or message.
#include "engine/GameObject.h"

namespace Utility {

class BannerTween {
  public:
    /// How long the shrink away takes.
    static constexpr float kPopOutTime = 0.25f;

    /// Shows `g` growing from `fromScale` over `growTime`, then shrinks it away (over
    /// kPopOutTime) starting `hideAt` seconds later and switches it off at its full scale.
    static void PopInThenHide(engine::GameObject* g, float fromScale, float growTime, float hideAt);
};

}  // namespace Utility
