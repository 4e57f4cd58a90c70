// The colour symbols on the balls: each colour its own shape while the switch is on, none for
// the wild colour, none at all while it is off, and they follow a ball that changes colour.
#include "board/ColorBlindSymbol.h"

#include <gtest/gtest.h>

#include <string>

#include "board/IColorableComponent.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineTest.h"
#include "utility/Accessibility.h"

using namespace engine;

namespace {

// The name becomes the suffix of the generated test's name, so it must be unique and hold letters
// and digits alone.
struct SymbolCase {
    const char* name;
    int color;
    const char* sprite;  ///< null: no symbol
};

class ColorBlindSymbolTest : public EngineTest, public ::testing::WithParamInterface<SymbolCase> {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        ball = GameObject::Create("Ball");
        colorable = ball->AddComponent<IColorableComponent>();
        // The colour role sits on the ball and the symbol on a child object, so the tests drive
        // the symbol by changing its parent.
        GameObject* symbol = GameObject::Create("Symbol", ball);
        symbol->AddComponent<SpriteRenderer>();
        this->symbol = symbol->AddComponent<ColorBlindSymbol>();
    }
    void TearDown() override {
        // The switch is global state that outlives the scene. Left on, it would break the "off by
        // default" check of the next case.
        Utility::Accessibility::Reset();
        EngineTest::TearDown();
    }
    // Turns a null sprite into an empty name, so that "no symbol" can be checked with the same
    // string comparison as a shape.
    std::string Shown() const {
        auto sprite = symbol->shown();
        return sprite ? sprite->name() : "";
    }
    GameObject* ball = nullptr;
    IColorableComponent* colorable = nullptr;
    ColorBlindSymbol* symbol = nullptr;
};

TEST_P(ColorBlindSymbolTest, EachColourHasItsShapeWhileTheSwitchIsOn) {
    // The colour is set while the switch is still off, and no frame runs afterwards. The symbol
    // must therefore appear at once when the switch goes on, without another colour change.
    colorable->SetColor(GetParam().color);
    EXPECT_EQ(Shown(), "") << "off by default";
    Utility::Accessibility::SetColorBlind(true);
    EXPECT_EQ(Shown(), GetParam().sprite ? GetParam().sprite : "");
    // The renderer must hold the very sprite that shown() reports; for the wild colour both are
    // null.
    EXPECT_EQ(symbol->GetComponent<SpriteRenderer>()->sprite(), symbol->shown());
}

INSTANTIATE_TEST_SUITE_P(Colours, ColorBlindSymbolTest,
                         ::testing::Values(SymbolCase{"Vermilion", 0, "Sprites/symbol_circle"},
                                           SymbolCase{"SkyBlue", 1, "Sprites/symbol_triangle"},
                                           SymbolCase{"LeafGreen", 2, "Sprites/symbol_square"},
                                           SymbolCase{"SunYellow", 3, "Sprites/symbol_diamond"},
                                           SymbolCase{"Violet", 4, "Sprites/symbol_star"},
                                           SymbolCase{"Orange", 5, "Sprites/symbol_heart"},
                                           SymbolCase{"Wild", -1, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColorBlindSymbolTest, FollowsABallThatChangesColour) {
    Utility::Accessibility::SetColorBlind(true);
    colorable->SetColor(0);
    // Colour 0 alone would show the circle, so the star proves that the second change reached the
    // symbol.
    colorable->SetColor(4);
    EXPECT_EQ(Shown(), "Sprites/symbol_star");
    Utility::Accessibility::SetColorBlind(false);
    EXPECT_EQ(symbol->GetComponent<SpriteRenderer>()->sprite(), nullptr);
}

}  // namespace
