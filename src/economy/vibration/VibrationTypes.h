#pragma once
// The haptic kinds the game asks for, by what happened.
#include "engine/Haptics.h"

namespace Core::Vibration {

struct VibrationTypes {
    static constexpr engine::ImpactStrength Victory = engine::ImpactStrength::Heavy;
    static constexpr engine::ImpactStrength ClaimReward = engine::ImpactStrength::Soft;
    static constexpr engine::ImpactStrength BubbleConnect = engine::ImpactStrength::Light;
    static constexpr engine::ImpactStrength WrongClick = engine::ImpactStrength::Medium;
    static constexpr engine::ImpactStrength BoomExplore = engine::ImpactStrength::Heavy;
};

}  // namespace Core::Vibration
