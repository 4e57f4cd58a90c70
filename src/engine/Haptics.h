#pragma once
// Short vibrations for game feel. Uses the first SDL haptic device with rumble (a game
// controller on the desktop); without one, or in runs without a window, each pulse is a log
// line. Main thread only.
namespace engine {

/// How hard an impact feels. Soft is the gentlest; Rigid is short and sharp.
enum class ImpactStrength { Soft, Light, Medium, Heavy, Rigid };

class Haptics {
  public:
    static void Impact(ImpactStrength strength);
    /// A plain, longer vibration.
    static void Vibrate();
    /// Off: every pulse is ignored (the player's haptics switch).
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    /// Closes the device; the next pulse looks for one again.
    static void Shutdown();
};

}  // namespace engine
