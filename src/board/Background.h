#pragma once
// The level's background picture: one picture per block of 20 levels, chosen when the level has
// loaded, and repeated on every Backpanel. The play camera sizes its view to this picture.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Image;
class Sprite;
class SpriteRenderer;
}  // namespace engine

class Background : public engine::Component {
  public:
    static constexpr int LevelsPerPicture = 20;

    /// Sprite paths ("Sprites/background"), one per block of 20 levels.
    std::vector<std::string> pictures;

    void OnEnable() override;
    void OnDisable() override;
    void Serialize(engine::Fields& f) override;

    /// Shows the current level's picture (when there is one for it) on the background and on
    /// every Backpanel.
    void SetBack();
    /// The picture shown now; null when there is none.
    std::shared_ptr<engine::Sprite> CurrentPicture() const;

    /// Which picture a level uses: levels 1-20 the first, 21-40 the second, ...
    static int PictureIndex(int level);

    /// Shows `picture` on whichever drawer the object has.
    static void Show(engine::GameObject& object, std::shared_ptr<engine::Sprite> picture);
    static std::shared_ptr<engine::Sprite> Shown(const engine::GameObject& object);

  private:
    engine::EventToken levelLoadedToken_ = 0;
};
