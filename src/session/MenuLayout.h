#pragma once
// The layouts of the menus, for scenes that do not lay them out: the panel, its texts and
// pictures, and the buttons bound to the menu's operations. Which layout a menu gets is decided
// by its name, as its behaviour is. Refresh writes what changes between showings (the level's
// number and goal, the stored stars, the price of going on).
#include <string>

class AnimationManager;
namespace engine {
class Button;
class GameObject;
}  // namespace engine

class MenuLayout {
  public:
    static void Build(AnimationManager* menu);
    static void Refresh(AnimationManager* menu);

    /// A pill button of `sprite` with a label, under `parent`.
    static engine::Button* MakeButton(engine::GameObject* parent, const std::string& name,
                                      const std::string& sprite, const std::string& label,
                                      float x, float y, float width, float height);
};
