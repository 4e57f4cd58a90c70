/*
 * Runs the engine headless and checks what its rendering leaves behind. Given a path, rendering
 * ends in a picture file that is read back pixel by pixel; without one, only the draw list can be
 * examined. The file is written at engine shutdown, so the screenshot test shuts down before
 * loading it, and the fixture shuts down before deleting it.
 */
#include "engine/render/OffscreenBackend.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class OffscreenFrameTest : public EngineTest {
  protected:
    void TearDown() override {
        Engine::Shutdown();
        // The error code overload reports a failed removal through ec instead of throwing, so
        // clean-up cannot abort the teardown.
        std::error_code ec;
        std::filesystem::remove(shot, ec);
        EngineTest::TearDown();
    }
    // The process id keeps test processes running at the same time from overwriting or deleting
    // each other's picture.
    std::filesystem::path shot = std::filesystem::temp_directory_path() /
                                 ("pondlet-shot-" + std::to_string(::getpid()) + ".png");
};

TEST_F(OffscreenFrameTest, HeadlessScreenshotIsWrittenAtShutdownWithTheClearColour) {
    RenderSystem::Install(RunMode::Headless, shot.string());
    GameObject* g = GameObject::Create("Main Camera");
    g->SetTag("MainCamera");
    auto* cam = g->AddComponent<Camera>();
    cam->backgroundColor = Color(0.2f, 0.4f, 0.6f, 1);
    // A red square in the middle; the corner must keep the clear colour.
    GameObject* s = GameObject::Create("square");
    auto* r = s->AddComponent<SpriteRenderer>();
    auto tex = std::make_shared<Texture>(8, 8);
    ImageRGBA red(8, 8);
    // Pixels are four bytes each, so i is the red byte and i + 3 the alpha; the green byte is left
    // as constructed, which the last check relies on being 0.
    for (size_t i = 0; i < red.pixels.size(); i += 4) {
        red.pixels[i] = 255;
        red.pixels[i + 3] = 255;
    }
    tex->SetImage(red);
    r->SetSprite(Sprite::Create(tex, Rect(0, 0, 8, 8), {0.5f, 0.5f}, 8));
    Frames(2);
    Engine::Shutdown();

    auto img = ImageRGBA::LoadFile(shot);
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(img->width, RenderSystem::kDefaultWidth);
    EXPECT_EQ(img->height, RenderSystem::kDefaultHeight);
    const std::uint8_t* corner = img->At(3, 3);
    // The clear colour in bytes: 0.2 * 255 = 51, 0.4 * 255 = 102 and 0.6 * 255 = 153, with one
    // step allowed for rounding.
    EXPECT_NEAR(corner[0], 51, 1);
    EXPECT_NEAR(corner[1], 102, 1);
    EXPECT_NEAR(corner[2], 153, 1);
    const std::uint8_t* middle = img->At(270, 480);
    EXPECT_EQ(middle[0], 255);
    EXPECT_EQ(middle[1], 0);
}

TEST_F(OffscreenFrameTest, HeadlessWithoutScreenshotDrawsNothingButBuildsTheList) {
    RenderSystem::Install(RunMode::Headless);
    GameObject* g = GameObject::Create("Main Camera");
    g->AddComponent<Camera>();
    GameObject* s = GameObject::Create("square");
    s->AddComponent<SpriteRenderer>()->SetSprite(
        Sprite::Create(std::make_shared<Texture>(4, 4), Rect(0, 0, 4, 4), {0.5f, 0.5f}, 4));
    Frames(1);
    EXPECT_EQ(RenderSystem::lastDrawList().items().size(), 1u);
    EXPECT_EQ(RenderSystem::instance()->offscreen(), nullptr);
    EXPECT_FALSE(RenderSystem::instance()->hasWindow());
}

}  // namespace
