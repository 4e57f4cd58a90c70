#pragma once
// Role of a component that draws its object in one sprite per colour index.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

class IColorEditor {
  public:
    virtual ~IColorEditor() = default;
    virtual const std::vector<std::shared_ptr<engine::Sprite>>& Sprites() const = 0;
    /// The picture shown for a ball whose colour is drawn at random.
    virtual std::shared_ptr<engine::Sprite> randomEditorSprite() const = 0;

    /// Loads sprites by resource name ("Sprites/ball_0"), one per colour index; an empty name
    /// keeps its slot empty.
    static std::vector<std::shared_ptr<engine::Sprite>> LoadSprites(
        const std::vector<std::string>& names) {
        std::vector<std::shared_ptr<engine::Sprite>> out;
        out.reserve(names.size());
        for (const auto& n : names)
            out.push_back(n.empty() ? nullptr : engine::Sprite::Load(n));
        return out;
    }
};
