// The score popup template: placed where the points were earned, it climbs, fades in the second
// half of its life and goes back to its pool (switched off), starting over when reused.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class ScorePopupTest : public EngineTest {};

TEST_F(ScorePopupTest, ClimbsFadesAndReturnsToItsPool) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* popup = SceneManager::Instantiate("Prefabs/Effects/score", canvas);
    ASSERT_NE(popup, nullptr);
    Text* text = popup->GetComponentInChildren<Text>(true);
    ASSERT_NE(text, nullptr);

    for (int use = 0; use < 2; ++use) {
        popup->SetActive(false);
        popup->transform().SetPosition(Vector3(1, 2, 0));
        popup->SetActive(true);
        Frames(20);  // a third of a second: rising, not yet fading
        EXPECT_GT(popup->transform().position().y, 2.3f);
        EXPECT_FLOAT_EQ(text->color().a, 1.0f);
        Frames(27);  // three quarters of its life
        EXPECT_GT(popup->transform().position().y, 2.8f);
        EXPECT_LT(text->color().a, 0.6f);
        Frames(10);
        EXPECT_FALSE(popup->activeSelf()) << "use " << use;
    }
}

}  // namespace
