#pragma once
// The hand of the tutorial: glides from ball to ball of its manager's list at 3 units a second,
// then starts over from freshly read positions (the balls may have moved).
#include "engine/Component.h"
#include "engine/Routine.h"

class TutorialManager;

class HandTutorial : public engine::Component {
  public:
    static constexpr float kSpeed = 3.0f;
    TutorialManager* tutorialManager = nullptr;

    void OnEnable() override;
    void PrepareAnimateHand();

  private:
    engine::Routine AnimateHand();
};
