#pragma once
// Two flags that outlive scene loads: whether the last level was won (the map moves the avatar on
// from it) and whether the map should open the next level's menu at once.
class CrossSceneVariables {
  public:
    /// Set by the win menu's next button, cleared when the pre-level menu opens.
    static bool openMenuPlay;
    /// Set when a level is won; read by the map.
    static bool win;
};
