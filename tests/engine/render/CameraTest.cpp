/*
 * Checks how an orthographic camera maps between world, screen and viewport, and which camera
 * counts as the main one. The parameterised fixture builds a camera for each combination of size,
 * pose and screen shape, then runs the same round trips and fixed points against all of them.
 * Screen points are in pixels from the bottom left, and viewport points run from 0 to 1 across the
 * same area.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/input/Screen.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

struct CameraCase {
    const char* name;
    // Half the visible height in world units; the width follows from the screen's aspect.
    float size;
    Vector3 position;
    float rotation;
    int screenW, screenH;
};

class CameraConversionTest : public EngineTest, public ::testing::WithParamInterface<CameraCase> {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        const CameraCase& c = GetParam();
        Screen::SetSize(c.screenW, c.screenH);
        GameObject* g = GameObject::Create("Main Camera");
        g->SetTag("MainCamera");
        camera = g->AddComponent<Camera>();
        camera->orthographicSize = c.size;
        g->transform().SetPosition(c.position);
        g->transform().SetLocalRotation(c.rotation);
    }
    Camera* camera = nullptr;
};

TEST_P(CameraConversionTest, WorldScreenAndViewportRoundTrip) {
    // Some points lie far outside the view or at other depths, so the conversions must not clamp
    // to the screen.
    const Vector3 points[] = {{0, 0, 0}, {3.5f, -2.25f, 0}, {-40, 17, 5}, {0.001f, 1e3f, -1}};
    for (const Vector3& w : points) {
        const Vector3 s = camera->WorldToScreenPoint(w);
        const Vector3 back = camera->ScreenToWorldPoint(s);
        // The allowed error grows with the coordinate, since float precision is relative: 0.04 at
        // -40, but never below 0.001 near zero.
        EXPECT_NEAR(back.x, w.x, 1e-3f * std::max(1.0f, std::fabs(w.x)));
        EXPECT_NEAR(back.y, w.y, 1e-3f * std::max(1.0f, std::fabs(w.y)));
        EXPECT_NEAR(back.z, w.z, 1e-4f);
        const Vector3 v = camera->WorldToViewportPoint(w);
        const Vector3 vs = camera->ViewportToScreenPoint(v);
        EXPECT_NEAR(vs.x, s.x, 1e-2f);
        EXPECT_NEAR(vs.y, s.y, 1e-2f);
        const Vector3 sv = camera->ScreenToViewportPoint(s);
        EXPECT_NEAR(sv.x, v.x, 1e-5f);
        EXPECT_NEAR(sv.y, v.y, 1e-5f);
    }
}

TEST_P(CameraConversionTest, CameraCentreIsScreenCentreAndTopEdgeIsSizeAway) {
    const CameraCase& c = GetParam();
    const Vector3 centre = camera->WorldToScreenPoint(c.position);
    EXPECT_NEAR(centre.x, c.screenW / 2.0f, 1e-2f);
    EXPECT_NEAR(centre.y, c.screenH / 2.0f, 1e-2f);
    // Screen z is depth measured from the camera, so the camera's own position gives 0 whatever
    // its world z.
    EXPECT_NEAR(centre.z, 0, 1e-5f);
    // Straight up in the camera's own frame by orthographicSize reaches the top edge.
    const Vector2 up = camera->transform().up();
    const Vector3 top = camera->WorldToViewportPoint(c.position + Vector3(up * c.size));
    EXPECT_NEAR(top.x, 0.5f, 1e-4f);
    EXPECT_NEAR(top.y, 1.0f, 1e-4f);
    // The cast prevents integer division, which would turn 540 / 960 into 0.
    EXPECT_NEAR(camera->aspect(), static_cast<float>(c.screenW) / c.screenH, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraConversionTest,
    ::testing::Values(CameraCase{"Default", 5, {0, 0, -10}, 0, 540, 960},
                      CameraCase{"TallLevel", 12.5f, {3, 40, -10}, 0, 540, 960},
                      CameraCase{"Landscape", 2, {-7.5f, 0.25f, 0}, 0, 1280, 720},
                      CameraCase{"Rotated", 6, {1, 2, -10}, 30, 1080, 1920}),
    [](const ::testing::TestParamInfo<CameraCase>& info) { return info.param.name; });

using CameraTest = EngineTest;

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<Camera>();
    // An enabled camera is not enough; without the tag there is no main camera.
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* g = GameObject::Create("Main Camera");
    g->SetTag("MainCamera");
    auto* cam = g->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), cam);
    g->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ScreenOriginIsBottomLeft) {
    GameObject* g = GameObject::Create("Main Camera");
    auto* cam = g->AddComponent<Camera>();
    cam->orthographicSize = 5;
    const Vector3 bottomLeft = cam->ScreenToWorldPoint({0, 0, 0});
    EXPECT_NEAR(bottomLeft.y, -5.0f, 1e-4f);
    // Half the width is half the height times the aspect: 5 * 540 / 960 = 2.8125. This relies on
    // the fixture's screen being 540 by 960.
    EXPECT_NEAR(bottomLeft.x, -5.0f * 540 / 960, 1e-4f);
}

}  // namespace
