/*
 * Checks the camera helpers and the world rectangle of an interface element against values worked
 * out by hand. The fixture builds a camera at a known place on top of the engine reset, and the
 * tests compare the visible area, an off-screen render and a canvas layout. The expected numbers
 * rest on a 540 x 960 screen.
 */
#include "utility/CameraUtils.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"
#include "utility/RectTransformUtils.h"

using namespace engine;
using Utility::CameraUtils;

namespace {

// Gives each test a camera centred on (2, 30). Its orthographic size of 8 is half the visible
// height, so it shows 16 units vertically.
class CameraUtilsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* g = GameObject::Create("Main Camera");
        camera = g->AddComponent<Camera>();
        camera->orthographicSize = 8;
        g->transform().SetPosition({2, 30, -10});
    }
    Camera* camera = nullptr;
};

TEST_F(CameraUtilsTest, WorldRectIsWhatTheCameraShows) {
    const Rect r = CameraUtils::GetCameraWorldRect(camera);
    // Half the width follows from the aspect ratio: 8 * 540 / 960 = 4.5, so x runs from -2.5 to
    // 6.5.
    const float halfW = 8.0f * 540 / 960;
    EXPECT_NEAR(r.xMin(), 2 - halfW, 1e-4f);
    EXPECT_NEAR(r.xMax(), 2 + halfW, 1e-4f);
    EXPECT_NEAR(r.yMin(), 22, 1e-4f);
    EXPECT_NEAR(r.yMax(), 38, 1e-4f);
    const Vector3 bottom = CameraUtils::GetCameraWorldBottomBorder(camera);
    EXPECT_NEAR(bottom.x, r.xMin(), 1e-4f);
    EXPECT_NEAR(bottom.y, r.yMin(), 1e-4f);
    EXPECT_EQ(CameraUtils::GetCameraWorldRect(nullptr).width, 0);
}

TEST_F(CameraUtilsTest, RenderToTextureDrawsOnlyThatObjectAndRestoresLayers) {
    ImageRGBA red(4, 4), blue(4, 4);
    for (size_t i = 0; i < red.pixels.size(); i += 4) {
        red.pixels[i] = 255;
        red.pixels[i + 3] = 255;
        blue.pixels[i + 2] = 255;
        blue.pixels[i + 3] = 255;
    }
    auto make = [](const char* name, ImageRGBA img, Vector3 at) {
        GameObject* g = GameObject::Create(name);
        g->transform().SetPosition(at);
        // Both objects share this layer, so the render cannot tell them apart by the layer they
        // started on.
        g->SetLayer(8);
        auto* r = g->AddComponent<SpriteRenderer>();
        r->SetSprite(Sprite::Create(std::make_shared<Texture>(std::move(img)), Rect(0, 0, 4, 4),
                                    {0.5f, 0.5f}, 0.25f));  // 16 units across
        return g;
    };
    GameObject* subject = make("subject", red, {2, 30, 0});
    make("other", blue, {2, 30, 0});  // drawn on top in the scene, but not part of the render
    // The size is passed as height, then width, as the two checks below show.
    auto tex = CameraUtils::RenderToTexture(camera, subject, 64, 32);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width(), 32);
    EXPECT_EQ(tex->height(), 64);
    // The centre pixel, which both sprites cover: red without blue proves the other object was
    // left out.
    const std::uint8_t* p = tex->image().At(16, 32);
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[2], 0);
    EXPECT_EQ(subject->layer(), 8);
    EXPECT_EQ(camera->cullingMask, LayerMask::Everything);
    EXPECT_EQ(camera->targetTexture, nullptr);
}

TEST_F(CameraUtilsTest, WorldRectOfAnInterfaceRectangle) {
    GameObject* g = GameObject::Create("Canvas");
    g->AddComponent<Canvas>();
    GameObject* child = GameObject::Create("Box", g);
    auto* rt = child->AddComponent<RectTransform>();
    rt->SetSizeDelta({200, 100});
    rt->SetAnchoredPosition({100, 0});
    // Layout runs after the size and position are set, so that the rectangle read next reflects
    // them.
    CanvasDrawer::Layout();
    const Rect r = Utility::RectTransformUtils::GetWorldRect(rt);
    // At 540x960 the canvas scale is 0.5 and its centre the screen centre.
    EXPECT_NEAR(r.x, 270 + 50 - 50, 0.05f);
    // The scaled height is 100 * 0.5 = 50, so the lower edge lies 25 below the centre, at 455.
    EXPECT_NEAR(r.y, 480 - 25, 0.05f);
    EXPECT_NEAR(r.width, 100, 0.05f);
    EXPECT_NEAR(r.height, 50, 0.05f);
}

}  // namespace
