#pragma once
// The hearts count and the time to the next heart, always in view on the map; a tap opens the
// hearts shop while hearts are missing. Texts "Image/Lifes" and "Image/LifesTimer", tap target
// "Button"; when the scene gives none, the box lays itself out. While hearts are missing it
// grants the hearts earned each frame (also those earned while the game was closed).
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Core::Inventory {

class HeartBox : public engine::Component {
  public:
    /// The live map box; the last created wins.
    static inline HeartBox* Instance = nullptr;
    /// How the hearts shop is opened; unset, a tap only logs and clicks.
    static inline std::function<void()> openShop;

    /// Bumps and writes the hearts; on the map box only while the map scene is active.
    void UpdateHeartCounter();
    /// The countdown reads "Full".
    void SetFullHeart();
    /// Writes the hearts and the countdown as they are now.
    void CalculateAndUpdate();

    engine::Text* heartsText() const { return hearts_; }
    engine::Text* timerText() const { return timer_; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

  protected:
    virtual bool IsMapBox() const { return true; }
    bool BumpsHere() const;

  private:
    void Build();
    void ShowHearts();
    void OnTap();

    engine::Text* hearts_ = nullptr;
    engine::Text* timer_ = nullptr;
    engine::Button* button_ = nullptr;
    engine::EventToken fullToken_{};
};

}  // namespace Core::Inventory
