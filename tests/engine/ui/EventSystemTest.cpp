/*
 * Checks which interface graphic a screen point or finger hits when a world sprite lies behind it.
 * The fixture puts a button on the canvas over a board drawn by the camera; tests then query
 * points directly, or inject touches and ask by finger id. World sprites must not count as
 * interface, so a point on the board alone finds nothing.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

namespace {

// A board sprite fills the middle of the world; a button sits over its lower part.
class HitTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        GameObject* board = GameObject::Create("Board");
        board->AddComponent<SpriteRenderer>()->SetSprite(
            Sprite::Create(std::make_shared<Texture>(8, 8), Rect(0, 0, 8, 8), {0.5f, 0.5f}, 1));
        // Centred at (0, -500), the button spans -200 to 200 across and -570 to -430 up, which
        // decides the hits and misses probed below.
        button = AddImage("Play", {0, -500}, {400, 140});
        button->gameObject()->AddComponent<Button>();
    }
    Image* button = nullptr;
};

TEST_F(HitTest, SeesTheButtonOverTheBoardAndNotBesideIt) {
    EXPECT_EQ(EventSystem::RaycastGraphic(ScreenOf({0, -500})), button);
    EXPECT_EQ(EventSystem::RaycastGraphic(ScreenOf({190, -440})), button);   // near a corner
    EXPECT_EQ(EventSystem::RaycastGraphic(ScreenOf({230, -500})), nullptr);  // beside it
    EXPECT_EQ(EventSystem::RaycastGraphic(ScreenOf({0, 0})), nullptr);       // the board alone
}

TEST_F(HitTest, FingerOverTheButtonIsOverTheInterface) {
    Input::InjectTouchBegan(0, ScreenOf({0, -500}));
    Input::InjectTouchBegan(2, ScreenOf({0, 200}));
    // Touches are only injected above; a frame has to pass before the event system is asked about
    // them.
    Frames(1);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(2));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(5));  // no such finger
    // Without a finger id the answer is true here even though finger 2 is off the interface.
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
}

// Each case is a plain function pointer, so its lambda cannot capture and gets the fixture's
// button and canvas as arguments.
struct SeeThroughCase {
    const char* name;
    void (*change)(Image& button, Canvas& canvas);
};

class SeeThroughTest : public HitTest, public ::testing::WithParamInterface<SeeThroughCase> {};

TEST_P(SeeThroughTest, GraphicsThatDoNotCatchPointersAreSeenThrough) {
    GetParam().change(*button, *canvas);
    // The same point hits the button in the unchanged scene, so a null here comes from the change
    // just applied.
    EXPECT_EQ(EventSystem::RaycastGraphic(ScreenOf({0, -500})), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SeeThroughTest,
    ::testing::Values(
        SeeThroughCase{"RaycastTargetOff", [](Image& b, Canvas&) { b.raycastTarget = false; }},
        SeeThroughCase{"ObjectInactive",
                       [](Image& b, Canvas&) { b.gameObject()->SetActive(false); }},
        SeeThroughCase{"GroupLetsPointersThrough",
                       [](Image& b, Canvas&) {
                           b.gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
                       }},
        SeeThroughCase{"CanvasDisabled", [](Image&, Canvas& c) { c.SetEnabled(false); }}),
    [](const ::testing::TestParamInfo<SeeThroughCase>& info) { return info.param.name; });

// The cover is created after the button at the same centre, so both contain the probed point and
// sibling order alone decides. Raising the canvas's sorting order moves the two together and must
// leave that order as it was.
TEST_F(HitTest, LaterSiblingIsOnTop) {
    Image* cover = AddImage("Cover", {0, -500}, {100, 100});
    EXPECT_EQ(EventSystem::RaycastGraphic(ScreenOf({0, -500})), cover);
    canvas->SetSortingOrder(3);
    EXPECT_EQ(EventSystem::RaycastGraphic(ScreenOf({0, -500})), cover);
}

}  // namespace
