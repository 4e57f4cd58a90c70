#pragma once
// Building interface pieces in code, for screens whose scene does not lay them out: rectangles,
// labels in the game's number style, pictures and 9-sliced panels. Sizes are reference pixels
// of the 1080x1920 portrait canvas.
#include <string>

#include "engine/Math.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Utility {

class UiBuilder {
  public:
    /// A rectangle anchored at one point of its parent, centred on `position` from there.
    static engine::RectTransform* Rect(engine::GameObject* parent, const std::string& name,
                                       engine::Vector2 anchor, engine::Vector2 position,
                                       engine::Vector2 size);
    /// A rectangle covering its parent.
    static engine::RectTransform* Stretch(engine::GameObject* parent, const std::string& name);
    /// White bold text with a dark outline, centred, not a tap target.
    static engine::Text* Label(engine::GameObject* parent, const std::string& name,
                               engine::Vector2 anchor, engine::Vector2 position,
                               engine::Vector2 size, int fontSize, const std::string& text = "");
    /// A picture keeping its aspect, not a tap target.
    static engine::Image* Picture(engine::GameObject* parent, const std::string& name,
                                  const std::string& sprite, engine::Vector2 anchor,
                                  engine::Vector2 position, engine::Vector2 size);
    /// Makes `image` a 9-sliced panel of `sprite`.
    static void Slice(engine::Image* image, const std::string& sprite);
    /// The first object called `name` in `root`'s tree, inactive ones included.
    static engine::GameObject* FindByName(engine::GameObject* root, const std::string& name);
};

}  // namespace Utility
