/*
 * Keeps the output size, density and safe area as static state, with a flag that decides whether
 * the safe area is the stored one or follows the current size.
 */
#include "engine/input/Screen.h"

#include <algorithm>

namespace engine {

Rect Screen::safeArea() {
    if (!hasSafeArea_) return Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_));
    return safeArea_;
}

void Screen::SetSize(int width, int height) {
    // At least one pixel, so dividing by the size cannot divide by zero.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

void Screen::SetDpi(float dpi) {
    if (dpi > 0) dpi_ = dpi;
}

void Screen::SetSafeArea(Rect area) {
    safeArea_ = area;
    hasSafeArea_ = true;
}

void Screen::ClearSafeArea() {
    hasSafeArea_ = false;
}

void Screen::ResetForTests() {
    width_ = 540;
    height_ = 960;
    dpi_ = 160.0f;
    hasSafeArea_ = false;
}

}  // namespace engine
