#pragma once
// Single buttons of the map and level screens: settings, pause, restart and play.
#include "engine/Component.h"

class GUIEvents : public engine::Component {
  public:
    /// The map's settings button: the pause menu, which shows the settings there.
    static void Settings();
    /// The level's pause button, only while playing.
    static void Pause();
    /// The restart button: asks to confirm first.
    static void Reset();
    /// Shows this screen's child "Loading" and opens the map.
    void Play();
};
