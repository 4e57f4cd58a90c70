#pragma once
// The orthographic sizes of the map and play cameras, picked by the screen's shape so that the
// map and the board fill the tall phone screens the game is laid out for.

class CameraSizing {
  public:
    /// The play camera on the common screens.
    static constexpr float kPlaySize = 10.05f;
    /// The screen ratio whose level canvas moves its top panel down.
    static constexpr float kTallestRatio = 2.17f;

    /// Screen height / width rounded to two decimals, halves to even (1920x1080 -> 1.78).
    static float ScreenRatio(int width, int height);
    /// The map camera's size for a screen ratio.
    static float MapSize(float ratio);
    /// The play camera's size for a screen ratio.
    static float PlaySize(float ratio);
};
