#pragma once
// The output surface in pixels: the window's drawable size, or the offscreen image's. Set by the
// window or offscreen code; portrait 540x960 until then.
#include "engine/Math.h"

namespace engine {

class Screen {
  public:
    static int width() { return width_; }
    static int height() { return height_; }
    /// Pixels per inch of the display (160 when unknown).
    static float dpi() { return dpi_; }
    /// The part of the screen not covered by notches or rounded corners, in pixels with the
    /// origin at the bottom left. The full screen unless set.
    static Rect safeArea();

    /// Resizes the screen; a safe area that was never set follows the full screen.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeArea(Rect area);
    /// Back to the full screen.
    static void ClearSafeArea();
    /// Back to the defaults (tests).
    static void ResetForTests();

  private:
    static inline int width_ = 540;
    static inline int height_ = 960;
    static inline float dpi_ = 160.0f;
    static inline bool hasSafeArea_ = false;
    static inline Rect safeArea_{};
};

}  // namespace engine
