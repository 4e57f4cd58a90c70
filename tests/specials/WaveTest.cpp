#include "specials/Wave.h"

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "specials/SpecialsTest.h"

using namespace engine;

namespace {

class WaveTest : public SpecialsTest {};

TEST_F(WaveTest, ThePictureRepeatsAtItsOwnWidthAlongAStretchedStrip) {
    GameObject* strip = GameObject::Create("Strip");
    strip->transform().SetPosition({1, 0});
    strip->transform().SetLocalScale({3, 1, 1});
    auto* art = strip->AddComponent<SpriteRenderer>();
    art->SetSprite(Sprite::Load("Sprites/gate"));
    ASSERT_NE(art->sprite(), nullptr);
    auto* wave = strip->AddComponent<Wave>();
    Frames(1);
    const float width = art->sprite()->size().x;
    ASSERT_EQ(wave->tileCount(), 3);
    EXPECT_FALSE(art->enabled()) << "the strip's own drawing only lends its picture";
    // The tiles lie side by side across the strip's 3 widths, each one picture wide.
    std::vector<SpriteRenderer*> tiles = strip->GetComponentsInChildren<SpriteRenderer>();
    std::erase(tiles, art);
    ASSERT_EQ(tiles.size(), 3u);
    for (size_t i = 0; i < tiles.size(); ++i) {
        const Bounds b = tiles[i]->bounds();
        EXPECT_NEAR(b.size.x, width, 1e-3f);
        EXPECT_NEAR(b.min().x, 1.0f - 1.5f * width + static_cast<float>(i) * width, 1e-3f);
    }

    strip->transform().SetLocalScale({2.4f, 1, 1});
    Frames(1);
    EXPECT_EQ(wave->tileCount(), 2);
    // The strip's own drawer and two tiles: the spare tile is switched off.
    EXPECT_EQ(strip->GetComponentsInChildren<SpriteRenderer>().size(), 3u);
}

}  // namespace
