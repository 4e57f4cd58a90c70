#pragma once
// The player's comfort switches, read by the board and the effects: colour-blind symbols on the
// balls, and reduced motion (no shaking, shorter flashes). The settings record owns the stored
// choice and copies it here once the records are loaded and on every change.
#include "engine/Event.h"

namespace Utility {

class Accessibility {
  public:
    static bool ColorBlind() { return colorBlind_; }
    static bool ReducedMotion() { return reducedMotion_; }
    /// Raises OnChanged when the value changes.
    static void SetColorBlind(bool on);
    static void SetReducedMotion(bool on);
    /// A duration of an effect: shortened to a third under reduced motion.
    static float FlashTime(float seconds) { return reducedMotion_ ? seconds / 3.0f : seconds; }
    /// Both switches off, for a fresh start.
    static void Reset();

    static inline engine::Event<> OnChanged;

  private:
    static inline bool colorBlind_ = false;
    static inline bool reducedMotion_ = false;
};

}  // namespace Utility
