/*
 * Declares a component that uses a colour number as an index into its sprites, and offers the same
 * list through IColorEditor.
 */
#pragma once
// Shows the sprite of its object's colour (the coloured layer of a nested box).
#include <memory>
#include <string>
#include <vector>

#include "board/IColorChangable.h"
#include "board/IColorEditor.h"
#include "engine/Component.h"

class NestedColor : public engine::Component, public IColorChangable, public IColorEditor {
  public:
    // The position of a name decides the colour it serves, so reordering the list swaps pictures.
    std::vector<std::string> spriteNames;
    std::string randomEditorSpriteName;

    void Awake() override;
    void Serialize(engine::Fields& f) override;
    void OnColorChanged(int color) override;

    const std::vector<std::shared_ptr<engine::Sprite>>& Sprites() const override {
        return sprites_;
    }
    // Null until Awake, and after it when randomEditorSpriteName is empty.
    std::shared_ptr<engine::Sprite> randomEditorSprite() const override { return randomSprite_; }

  private:
    std::vector<std::shared_ptr<engine::Sprite>> sprites_;
    std::shared_ptr<engine::Sprite> randomSprite_;
};
