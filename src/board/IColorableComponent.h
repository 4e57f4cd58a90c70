#pragma once
// The colour of a ball: its index (-1 wild), the sprite that shows it, and the touching balls it
// can link to.
#include <memory>
#include <string>
#include <vector>

#include "board/IColorEditor.h"
#include "engine/Component.h"
#include "shared/IPoolable.h"

class IHighlightableComponent;
class IDestroyableComponent;
class ItemSound;

class IColorableComponent : public engine::Component, public IPoolable, public IColorEditor {
  public:
    /// Colour index: 0 ... n-1 the level's colours, -1 the wild colour.
    int color = 0;
    /// Sprite names by colour index, loaded at creation.
    std::vector<std::string> spriteNames;
    std::string randomEditorSpriteName;
    /// Draw a new colour each time the object is taken from the pool.
    bool RandomColorOnAwake = true;

    IHighlightableComponent* highlightable = nullptr;
    IDestroyableComponent* destroyable = nullptr;
    ItemSound* itemSound = nullptr;

    void Awake() override;
    void Serialize(engine::Fields& f) override;

    /// Stores the colour and shows its sprite when there is one for it; tells every colour
    /// follower of the object.
    void SetColor(int _color);
    void RandomizeColor();
    void ChangeSpecificColor(int newColor);
    /// The colour step of the reshuffle animation; a wild ball (a striped one too) stays wild.
    void OnAnimChangeColor();
    void OnGetFromPool(engine::Vector2 pos) override;

    /// The touching balls this one can link to: those of its colour and wild ones.
    std::vector<IColorableComponent*> GetNearMatches() const;
    /// The touching balls this one could link to if it had `asColor`: those of that colour and
    /// wild ones.
    std::vector<IColorableComponent*> GetNearMatches(int asColor) const;

    const std::vector<std::shared_ptr<engine::Sprite>>& Sprites() const override {
        return sprites_;
    }
    std::shared_ptr<engine::Sprite> randomEditorSprite() const override { return randomSprite_; }

  private:
    void SetColorOnAll(int c);
    std::vector<std::shared_ptr<engine::Sprite>> sprites_;
    std::shared_ptr<engine::Sprite> randomSprite_;
};
