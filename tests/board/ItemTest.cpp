/*
 * Checks the life of a pooled ball: how it pops, is counted, is reused and turns into another
 * kind. The first fixture writes the templates and the pool settings before it creates the pool
 * and the generator that work from them. Tests then take a ball from the pool, hit it or change
 * its type, and let frames pass until the pop is over. The generator's destroyCounter tells how
 * many balls were really destroyed. Two further suites build the game's own ball templates and pop
 * effects directly, without the pool.
 */
#include "board/Item.h"

#include <gtest/gtest.h>

#include "board/IColorableComponent.h"
#include "board/IDestroyableComponent.h"
#include "board/IHighlightableComponent.h"
#include "board/IHittable.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "session/GeneratorItems.h"
#include "shared/IPoolableComponent.h"
#include "shared/ObjectPooler.h"
#include "support/BallTemplates.h"
#include "support/EngineTest.h"

using namespace engine;
using nlohmann::json;

namespace {

// A second hit role that completes at once, as a special part of a template would.
class InstantHit : public Component, public IHittable {
  public:
    // The callback runs inside the call itself, while the ball's own pop takes about a tenth of a
    // second, so the two roles finish at different times.
    void Hit(Vector2, std::function<void()> callback) override { callback(); }
};

}  // namespace

// The template names this type as text, so it has to be registered before it can be built from
// there.
PONDLET_REGISTER_COMPONENT(InstantHit)

namespace {

json Ball(const std::string& tag, json extra = json::array()) {
    return BallTemplate(tag, std::move(extra));
}

json Entry(const std::string& prefab, int amount) {
    return {{"objectToPool", prefab}, {"poolName", "Items"}, {"amountToPool", amount}};
}

class ItemTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Write("Prefabs/Ball", Ball("Item"));
        Write("Prefabs/Twice", Ball("twice", json::array({{{"type", "InstantHit"}}})));
        Write("Prefabs/Striped", Ball("striped", json::array({{{"type", "StripeProbe"}}})));
        Write("Prefabs/Flower", Ball("flower_item"));
        // Each entry asks for a single object, which lets the reuse test expect the very same ball
        // back.
        Write("Settings/PoolSettings",
              {{"itemsToPool",
                json::array({Entry("Prefabs/Ball", 1), Entry("Prefabs/Twice", 1),
                             Entry("Prefabs/Striped", 1), Entry("Prefabs/Flower", 1)})}});
        GameObject::Create("Pool")->AddComponent<ObjectPooler>();
        generator = GameObject::Create("Generator")->AddComponent<GeneratorItems>();
        // Gives the pool and the generator a first frame before a test asks for a ball.
        Frames(1);
    }
    void Write(const std::string& path, const json& j) { WriteAsset(path + ".json", j.dump()); }

    /// A ball of `tag` taken from the pool and placed at `pos`, after its first frame.
    GameObject* Place(const std::string& tag, Vector2 pos = {0, 0}) {
        GameObject* g = ObjectPooler::Instance->GetPooledObject(tag);
        EXPECT_NE(g, nullptr);
        // A pooled object has to be set up after it is taken: this places it, and a reused ball
        // comes out of Place with its destroying flag cleared.
        g->GetComponent<IPoolableComponent>()->SetupFromPool(pos);
        Frames(1);
        return g;
    }
    static void Pop(GameObject* g) {
        g->GetComponent<IDestroyableComponent>()->Hit(g->transform().position(), true, true);
    }

    GeneratorItems* generator = nullptr;
};

TEST_F(ItemTest, HitPopsTheBallATenthLaterAndItsGeneratorOwesOne) {
    GameObject* ball = Place("Item");
    Pop(ball);
    // At 60 frames a second, three frames are 0.05 s, still inside the tenth. Five more make
    // eight, about 0.13 s, and the pop is over.
    Frames(3);
    EXPECT_TRUE(ball->activeSelf()) << "the ball swells for a tenth of a second first";
    Frames(5);
    EXPECT_FALSE(ball->activeSelf());
    EXPECT_EQ(generator->destroyCounter, 1);
    // A second hit on the popped ball is ignored.
    Pop(ball);
    // Eight frames are enough for a whole pop, so an unchanged counter shows that the second hit
    // started none.
    Frames(8);
    EXPECT_EQ(generator->destroyCounter, 1);
}

TEST_F(ItemTest, AReusedBallCanBeDestroyedAgain) {
    GameObject* ball = Place("Item");
    Pop(ball);
    Frames(8);
    // A late hit on the switched-off ball (an overlapping blast) must not mark it for good.
    ball->GetComponent<Item>()->DestroyItem(false, "", false, false, [] {});
    EXPECT_EQ(Place("Item"), ball) << "the pool hands the same ball out again";
    EXPECT_FALSE(ball->GetComponent<Item>()->destroying);
    Pop(ball);
    Frames(8);
    EXPECT_FALSE(ball->activeSelf());
    // Two pops give 2; the late DestroyItem call between them adds nothing.
    EXPECT_EQ(generator->destroyCounter, 2);
}

TEST_F(ItemTest, TwoHitRolesThatCompleteEndInOneFinalStep) {
    GameObject* ball = Place("twice");
    // One hit reaches both roles on this ball, and each reports its end. The counter must still
    // rise by one, not two.
    Pop(ball);
    Frames(8);
    EXPECT_FALSE(ball->activeSelf());
    EXPECT_EQ(generator->destroyCounter, 1);
}

TEST_F(ItemTest, ChangeTypeToStripedReplacesTheBallWithoutCountingIt) {
    GameObject* ball = Place("Item", {2, 3});
    GameObject* made = ball->GetComponent<Item>()->ChangeType("striped", StripeKind::Cross);
    ASSERT_NE(made, nullptr);
    // No frame has run since the change, so the new ball must be in place and the old one switched
    // off as soon as ChangeType returns.
    EXPECT_TRUE(made->activeSelf());
    EXPECT_EQ(Vector2(made->transform().position()), Vector2(2, 3));
    EXPECT_EQ(made->GetComponent<StripeProbe>()->kind, StripeKind::Cross);
    EXPECT_FALSE(ball->activeSelf());
    // Waits as long as a pop would take, so that a delayed count would show up.
    Frames(8);
    EXPECT_EQ(generator->destroyCounter, 0);
}

TEST_F(ItemTest, ChangeTypeWithoutSubtypeGivesARowOrColumnStripe) {
    GameObject* ball = Place("Item");
    GameObject* made = ball->GetComponent<Item>()->SetType("striped");
    ASSERT_NE(made, nullptr);
    // An empty optional equals neither kind, so a stripe that was given no kind at all fails here
    // too.
    const std::optional<StripeKind> kind = made->GetComponent<StripeProbe>()->kind;
    EXPECT_TRUE(kind == StripeKind::Row || kind == StripeKind::Column);
}

TEST_F(ItemTest, ChangeTypeToAnotherKindKeepsTheBallsColour) {
    GameObject* ball = Place("Item");
    // The test sets the colour itself and so knows which one the flower must take over.
    ball->GetComponent<IColorableComponent>()->SetColor(4);
    GameObject* made = ball->GetComponent<Item>()->SetType("flower_item");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetComponent<IColorableComponent>()->color, 4);
}

}  // namespace

namespace {

class ItemTemplateTest : public EngineTest, public ::testing::WithParamInterface<const char*> {};

// The game's own templates build, carry what the item logic relies on, and show a sprite.
TEST_P(ItemTemplateTest, BuildsWithEveryPartOfABall) {
    GameObject* g = SceneManager::Instantiate(GetParam());
    ASSERT_NE(g, nullptr);
    EXPECT_NE(g->GetComponent<Item>(), nullptr);
    EXPECT_NE(g->GetComponent<IColorableComponent>(), nullptr);
    EXPECT_NE(g->GetComponent<IDestroyableComponent>(), nullptr);
    auto* h = g->GetComponent<IHighlightableComponent>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->selectionOutlineObjects.size(), 2u);
    EXPECT_TRUE(h->lightWheel);
    EXPECT_TRUE(h->circleLightObject);
    // Stops the test on an empty list, since the next line reads the first element.
    ASSERT_FALSE(h->spriteRenderers.empty());
    EXPECT_TRUE(h->spriteRenderers[0]->sprite());
}

INSTANTIATE_TEST_SUITE_P(Templates, ItemTemplateTest,
                         ::testing::Values("Prefabs/Items/Item", "Prefabs/Items/striped"),
                         [](const auto& info) {
                             // A slash is not allowed in a test name, so the part after the last
                             // one is kept: "Prefabs/Items/striped" becomes "striped".
                             const std::string path = info.param;
                             return path.substr(path.rfind('/') + 1);
                         });

}  // namespace

namespace {

class ItemPopEffectTest : public EngineTest, public ::testing::WithParamInterface<int> {};

TEST_P(ItemPopEffectTest, BurstsInTheBallsColourThenReturnsToItsPool) {
    // Each effect template is named after its pool tag.
    const std::string tag = IDestroyableComponent::GetEffectTagByColor(GetParam());
    GameObject* fx = SceneManager::Instantiate("Prefabs/Items/Effects/" + tag);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->tag(), tag);
    // Two frames give the burst time to put out particles; the 60 frames further down, one second,
    // must be enough for it to end and switch itself off.
    Frames(2);
    auto* burst = fx->GetComponent<ParticleBurst>();
    ASSERT_NE(burst, nullptr);
    EXPECT_GT(burst->aliveCount(), 0);
    Frames(60);
    EXPECT_FALSE(fx->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Colours, ItemPopEffectTest, ::testing::Values(0, 3, 4, 5, -1),
                         [](const auto& info) {
                             // A minus sign is not allowed in a test name, so -1 is spelled out as
                             // "wild", while 3 becomes "colour3".
                             return info.param < 0 ? std::string("wild")
                                                   : "colour" + std::to_string(info.param);
                         });

}  // namespace
