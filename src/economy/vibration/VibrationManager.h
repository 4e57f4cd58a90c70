#pragma once
// The haptics switch: pulses go to the device's rumble where there is one (nothing otherwise),
// and the player's choice is stored with the settings. One manager lives for the whole run; it
// applies the stored switch once the records are loaded.
#include "engine/Component.h"
#include "engine/Haptics.h"

namespace Core::Vibration {

class VibrationManager : public engine::Component {
  public:
    static inline VibrationManager* Instance = nullptr;

    /// One pulse of the kind (see VibrationTypes); nothing while haptics are off.
    static void RunHaptic(engine::ImpactStrength type);
    /// Switches haptics and stores the choice (refused before the records are loaded).
    void SetHapticsStatus(bool status);
    /// Applies the stored switch.
    void InitVibration();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Core::Vibration
