#pragma once
// The shape of a ball's colour (circle, triangle, square, diamond, star, heart) drawn on the
// ball while the colour-blind switch is on, so that colours can be told apart by shape too. It
// sits on a child sprite of the ball and follows the ball's colour; wild balls and colours past
// the sixth carry none.
#include <array>
#include <memory>

#include "board/IColorChangable.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

class ColorBlindSymbol : public engine::Component, public IColorChangable {
  public:
    static constexpr std::array<const char*, 6> SymbolSprites{
        "Sprites/symbol_circle",  "Sprites/symbol_triangle", "Sprites/symbol_square",
        "Sprites/symbol_diamond", "Sprites/symbol_star",     "Sprites/symbol_heart"};

    void OnColorChanged(int color) override;
    /// The symbol shown now, or null.
    std::shared_ptr<engine::Sprite> shown() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Refresh();
    engine::SpriteRenderer* renderer_ = nullptr;
    std::array<std::shared_ptr<engine::Sprite>, 6> sprites_{};
    int color_ = -1;
    engine::EventToken token_{};
};
