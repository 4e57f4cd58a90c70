#pragma once
// A point on the calendar's progress bar, one per day: its own image, the day number "TextDay"
// and "TextDayActive" (the number as it reads once the point is reached). A reached point shows
// the picture "Daily/progress_point_2".
#include "engine/Component.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace Core::DailyReward::Scripts::UI {

class DailyBreakPoint : public engine::Component {
  public:
    static constexpr const char* ReachedSprite = "Daily/progress_point_2";
    static constexpr const char* RestSprite = "Daily/progress_point_1";

    /// The point laid out in code under `parent`, for day `day`.
    static DailyBreakPoint* Create(engine::GameObject* parent, int day);

    void SetReached();
    bool reached() const { return reached_; }

    void Awake() override;

  private:
    engine::Image* image_ = nullptr;
    engine::GameObject* text_ = nullptr;
    engine::GameObject* textActive_ = nullptr;
    bool reached_ = false;
};

}  // namespace Core::DailyReward::Scripts::UI
