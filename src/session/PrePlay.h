#pragma once
// The pre-play panel, shown over the board while the level is introduced (WaitForPopup): the
// level number and what it asks for. Of its seven target panels only the level's own shows.
// It grows in when shown and shrinks away once the introduction is over. When the scene gives
// no panels, it lays out its own.
#include "engine/Component.h"

namespace engine {
class Text;
}

class PrePlay : public engine::Component {
  public:
    engine::GameObject* ingrObject = nullptr;
    engine::GameObject* blocksObject = nullptr;
    engine::GameObject* scoreTargetObject = nullptr;
    engine::GameObject* cage = nullptr;
    engine::GameObject* bomb = nullptr;
    engine::GameObject* items = nullptr;
    engine::GameObject* diamond = nullptr;
    static constexpr float PopTime = 0.25f;

    /// Shows the panel of the level's target and writes its numbers.
    void InitTargets();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    void Build();
    engine::GameObject* panel_ = nullptr;
    engine::Text* title_ = nullptr;
    engine::Text* diamondText_ = nullptr;
    engine::Text* scoreText_ = nullptr;
    bool leaving_ = false;
};
