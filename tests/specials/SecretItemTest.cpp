// The secret item: a pop beside it or a strike turns it into an ordinary ball of the pool, laid
// where the secret item was.
#include <gtest/gtest.h>

#include <vector>

#include "board/IColorableComponent.h"
#include "board/IDestroyableComponent.h"
#include "board/Item.h"
#include "specials/DiamondFixture.h"

using namespace engine;

namespace {

class SecretItemTest : public DiamondFixture {
  protected:
    static void Strike(GameObject* g) {
        g->GetComponent<IDestroyableComponent>()->Hit(g->transform().position(), true, true);
    }
    /// The ordinary balls switched on within a quarter of a unit of `at` (the popped ball still
    /// touches a new one and nudges it).
    static std::vector<GameObject*> BallsAt(Vector2 at) {
        std::vector<GameObject*> out;
        for (Item* item : GameObject::FindObjectsOfType<Item>())
            if (item->gameObject()->tag() == "Item" &&
                Vector2::Distance(item->transform().position(), at) < 0.25f)
                out.push_back(item->gameObject());
        return out;
    }
};

TEST_F(SecretItemTest, APopBesideItTurnsItIntoABallInItsPlace) {
    StartLevel(kFullPool, 1);
    const Vector2 spot{0.9f, 0};
    GameObject* secret = Lay("Prefabs/Specials/SecretItem", spot);
    GameObject* ball = Place("Item", {0, 0});
    Frames(1);
    ASSERT_TRUE(BallsAt(spot).empty());
    Strike(ball);
    Frames(2);
    EXPECT_FALSE(secret->activeSelf()) << "the secret item is gone";
    auto turned = BallsAt(spot);
    ASSERT_EQ(turned.size(), 1u) << "one ordinary ball lies where it was";
    EXPECT_NE(turned[0], ball);
    auto* colour = turned[0]->GetComponent<IColorableComponent>();
    ASSERT_NE(colour, nullptr);
    EXPECT_GE(colour->color, 0) << "a colour of the level, never wild";
}

TEST_F(SecretItemTest, WithNoBallInThePoolItIsRemovedAndLeavesNothing) {
    StartLevel({{"Prefabs/Items/Item", 0, false}}, 1);
    const Vector2 spot{2, 1};
    GameObject* secret = Lay("Prefabs/Specials/SecretItem", spot);
    Frames(1);
    Strike(secret);
    Frames(2);
    EXPECT_FALSE(secret->activeSelf());
    EXPECT_TRUE(BallsAt(spot).empty());
}

}  // namespace
