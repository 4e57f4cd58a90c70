/*
 * Stores two shared switches; a setter notifies OnChanged only after storing a different value.
 */
#include "utility/Accessibility.h"

namespace Utility {

void Accessibility::SetColorBlind(bool on) {
    if (colorBlind_ == on) return;
    colorBlind_ = on;
    OnChanged.Invoke();
}

void Accessibility::SetReducedMotion(bool on) {
    if (reducedMotion_ == on) return;
    reducedMotion_ = on;
    OnChanged.Invoke();
}

// Subscribers are not told, unlike in the setters.
void Accessibility::Reset() {
    colorBlind_ = false;
    reducedMotion_ = false;
}

}  // namespace Utility
