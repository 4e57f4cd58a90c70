/*
 * Checks the object pool from its settings file to the reuse of an instance. The pool tests write
 * small templates and a Settings/PoolSettings asset, add an ObjectPooler to a new object and run
 * one frame to fill it, so the settings have to exist before that frame. Instances are then
 * requested by tag, and an instance's active flag tells whether it is in use. The remaining tests
 * cover the errors raised for bad settings, the tags in the game's own settings, and the state an
 * object is put in when it is placed from the pool.
 */
#include "shared/ObjectPooler.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "shared/IPoolable.h"
#include "shared/IPoolableComponent.h"
#include "support/EngineTest.h"

using namespace engine;
using nlohmann::json;

namespace {

// Builds one entry of itemsToPool. It holds no tag, because the key an instance is requested by
// comes from the template.
json Entry(const std::string& prefab, const std::string& holder, int amount, bool expand) {
    return {{"objectToPool", prefab},
            {"poolName", holder},
            {"amountToPool", amount},
            {"shouldExpand", expand},
            {"inEditor", true}};
}

class PoolAssetsTest : public EngineTest {
  protected:
    // Takes the path without its extension, in the same form in which the settings name a
    // template.
    void Write(const std::string& path, const json& j) { WriteAsset(path + ".json", j.dump()); }
};

class ObjectPoolerTest : public PoolAssetsTest {
  protected:
    void SetUp() override {
        PoolAssetsTest::SetUp();
        Write("Prefabs/Ball", {{"name", "Ball"}, {"tag", "Item"}});
        Write("Prefabs/Popup", {{"name", "Popup"}, {"tag", "score"}});
        // A template building on another keeps the tag it sets itself.
        Write("Prefabs/Wave", {{"template", "Prefabs/Popup"}, {"tag", "explosion_wave"}});
    }
    // Writes the settings first and creates the component second, since the pool reads them while
    // starting up. The returned pointer belongs to the scene, so callers do not delete it.
    ObjectPooler* MakePool(const json& entries) {
        Write("Settings/PoolSettings", {{"itemsToPool", entries}});
        auto* pool = GameObject::Create("Pool")->AddComponent<ObjectPooler>();
        Engine::RunFrames(1);  // the first frame fills the pool
        return pool;
    }
    static int CountTagged(const ObjectPooler& pool, const std::string& tag) {
        int n = 0;
        // An entry can refer to an object that has been destroyed, so the reference is tested
        // before its tag is compared.
        for (auto& o : pool.pooledObjects)
            n += o && o->CompareTag(tag);
        return n;
    }
};

TEST_F(ObjectPoolerTest, FirstFrameMakesEachEntrysAmountSwitchedOffUnderItsHolder) {
    auto* pool = MakePool(json::array({Entry("Prefabs/Ball", "Items", 3, true),
                                       Entry("Prefabs/Popup", "Pooled Objects", 2, true)}));
    EXPECT_EQ(ObjectPooler::Instance, pool);
    // 3 balls and 2 popups. The size is asserted before the loop below, which would pass without
    // checking anything on an empty list.
    ASSERT_EQ(pool->pooledObjects.size(), 5u);
    EXPECT_EQ(CountTagged(*pool, "Item"), 3);
    EXPECT_EQ(CountTagged(*pool, "score"), 2);
    for (auto& o : pool->pooledObjects)
        EXPECT_FALSE(o->activeSelf());
    GameObject* items = GameObject::FindIncludingInactive("Items");
    ASSERT_NE(items, nullptr);
    // An ordinary holder is created under the pool's own object, unlike the root holder checked
    // next.
    EXPECT_EQ(items->parent(), pool->gameObject());
    // The root holder stays a root of the scene.
    GameObject* root = GameObject::FindIncludingInactive("Pooled Objects");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->parent(), nullptr);
}

TEST_F(ObjectPoolerTest, InstancesAlreadyPooledCountTowardsTheStartAmount) {
    // Two entries of one tag: the second finds the first's instances and tops up only the rest.
    auto* pool = MakePool(json::array(
        {Entry("Prefabs/Ball", "Items", 2, true), Entry("Prefabs/Ball", "More", 3, true)}));
    // The first entry makes 2 balls and the second asks for 3, so it adds 3 - 2 = 1. The total is
    // 3, not 5.
    EXPECT_EQ(CountTagged(*pool, "Item"), 3);
}

// One setting of shouldExpand and whether a request beyond the start amount is then expected to
// produce a new instance.
struct GrowthCase {
    const char* name;
    bool shouldExpand;
    bool expectNew;
};

class ObjectPoolerGrowthTest : public ObjectPoolerTest,
                               public ::testing::WithParamInterface<GrowthCase> {};

// Two requests use up a pool of two, because an instance counts as in use while it is active. The
// third request has to either add an instance or return null, depending on shouldExpand.
TEST_P(ObjectPoolerGrowthTest, RequestWhenEveryInstanceIsInUse) {
    auto* pool =
        MakePool(json::array({Entry("Prefabs/Popup", "Popups", 2, GetParam().shouldExpand)}));
    GameObject* a = pool->GetPooledObject("score");
    GameObject* b = pool->GetPooledObject("score");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->activeSelf());
    GameObject* c = pool->GetPooledObject("score");
    if (GetParam().expectNew) {
        ASSERT_NE(c, nullptr);
        EXPECT_NE(c, a);
        EXPECT_NE(c, b);
        EXPECT_TRUE(c->activeSelf());
        // A grown instance goes under the same holder as those made at the start.
        EXPECT_EQ(c->parent(), GameObject::FindIncludingInactive("Popups"));
        EXPECT_EQ(pool->pooledObjects.size(), 3u);
    } else {
        EXPECT_EQ(c, nullptr);
        EXPECT_EQ(pool->pooledObjects.size(), 2u);
    }
    // A switched-off instance is handed out again before anything grows.
    b->SetActive(false);
    // In both cases b is the only inactive instance at this point, so getting it back proves reuse
    // whether or not the pool has grown.
    EXPECT_EQ(pool->GetPooledObject("score"), b);
}

INSTANTIATE_TEST_SUITE_P(Pools, ObjectPoolerGrowthTest,
                         ::testing::Values(GrowthCase{"Grows", true, true},
                                           GrowthCase{"DoesNotGrow", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectPoolerTest, CanBeActiveHandsOutAnInstanceInUseInsteadOfGrowing) {
    auto* pool = MakePool(json::array({Entry("Prefabs/Popup", "Popups", 1, true)}));
    GameObject* shown = pool->GetPooledObject("score");
    ASSERT_NE(shown, nullptr);
    // The second argument asks for the instance switched on; the third allows one that is already
    // active. The pool of one may expand, so a size that stays at 1 shows that reuse was preferred
    // to growth.
    EXPECT_EQ(pool->GetPooledObject("score", true, true), shown);
    EXPECT_EQ(pool->pooledObjects.size(), 1u);
    EXPECT_TRUE(shown->activeSelf());
}

TEST_F(ObjectPoolerTest, ActiveFalseHandsOutTheInstanceSwitchedOff) {
    auto* pool = MakePool(json::array({Entry("Prefabs/Popup", "Popups", 1, true)}));
    // With false the caller gets the instance still inactive and decides when to switch it on.
    GameObject* o = pool->GetPooledObject("score", false);
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(o->activeSelf());
}

TEST_F(ObjectPoolerTest, TagWithoutEntryYieldsNone) {
    auto* pool = MakePool(json::array({Entry("Prefabs/Ball", "Items", 1, true)}));
    EXPECT_EQ(pool->GetPooledObject("diamond"), nullptr);
    // A template with this tag exists among the test assets, but no settings entry lists it.
    // Having a template is not enough; the pool serves only what its settings name.
    EXPECT_EQ(pool->GetPooledObject("explosion_wave"), nullptr);
    EXPECT_EQ(pool->pooledObjects.size(), 1u);
}

TEST_F(ObjectPoolerTest, TheTemplatesOwnTagIsThePoolKey) {
    // The wave template builds on the popup, whose tag is "score", and sets "explosion_wave"
    // itself. Only the overriding tag finds the instance; the inherited one yields null.
    auto* pool = MakePool(json::array({Entry("Prefabs/Wave", "Effects", 1, false)}));
    EXPECT_NE(pool->GetPooledObject("explosion_wave"), nullptr);
    EXPECT_EQ(pool->GetPooledObject("score"), nullptr);
}

TEST_F(ObjectPoolerTest, DestroyedInstancesAreDroppedAndNeverHandedOut) {
    // Expansion is off so that the pool cannot hide a lost instance by making a new one.
    auto* pool = MakePool(json::array({Entry("Prefabs/Ball", "Items", 2, false)}));
    GameObject* gone = pool->pooledObjects.front().get();
    GameObject::Destroy(gone);
    // The destruction takes effect during this frame. The pointer gone must not be used
    // afterwards.
    Engine::RunFrames(1);
    GameObject* got = pool->GetPooledObject("Item");
    ASSERT_NE(got, nullptr);
    // Of the 2 instances one was destroyed, and its dead entry has been removed from the list by
    // now. The survivor is handed out above, so the next request finds nothing and returns null.
    EXPECT_EQ(pool->pooledObjects.size(), 1u);
    EXPECT_EQ(pool->GetPooledObject("Item"), nullptr);
}

TEST_F(ObjectPoolerTest, InstanceIsClearedWhenThePoolIsDestroyed) {
    // An empty list of entries is valid and gives a pool that holds nothing.
    auto* pool = MakePool(json::array());
    GameObject::Destroy(pool->gameObject());
    Engine::RunFrames(1);
    EXPECT_EQ(ObjectPooler::Instance, nullptr);
}

TEST_F(ObjectPoolerTest, BadSettingsAreLoggedAndLeaveAnEmptyPool) {
    std::string logged;
    // The sink captures a local by reference, so it is reset below before the test returns. It
    // keeps errors only, so lesser messages cannot satisfy the check.
    Debug::SetSink([&](LogLevel level, const std::string& m) {
        if (level == LogLevel::Error) logged += m;
    });
    auto* pool = MakePool(json::array({Entry("Prefabs/Missing", "Items", 2, true)}));
    Debug::SetSink({});
    EXPECT_NE(logged.find("PoolSettings.json"), std::string::npos) << logged;
    // The failure does not escape as an exception from the component. The entries stay empty, and
    // a later request returns null.
    EXPECT_TRUE(pool->itemsToPool.empty());
    EXPECT_EQ(pool->GetPooledObject("Item"), nullptr);
}

// A faulty entry and the path of the field the error has to name, including the entry's index in
// the list.
struct BadSettingsCase {
    const char* name;
    json entry;
    const char* field;
};

class PoolerScriptableBadTest : public PoolAssetsTest,
                                public ::testing::WithParamInterface<BadSettingsCase> {};

TEST_P(PoolerScriptableBadTest, NamesTheFileAndTheField) {
    // This template exists but has no tag. The cases about amounts and unknown fields use it too
    // and still expect their own field to be named, so those faults have to be reported ahead of
    // the missing tag.
    Write("Prefabs/NoTag", {{"name", "NoTag"}});
    Write("Settings/PoolSettings", {{"itemsToPool", json::array({GetParam().entry})}});
    try {
        PoolerScriptable::Load();
        // Reached only if Load returns normally. An exception of another type is not caught here
        // and fails the test as well.
        FAIL() << "expected an error";
    } catch (const AssetError& e) {
        EXPECT_NE(e.file().find("PoolSettings.json"), std::string::npos) << e.what();
        EXPECT_EQ(e.field(), GetParam().field) << e.what();
    }
}

// Each case supplies a single entry, hence the index 0. WrongType gives the amount as the text "3"
// instead of a number, and UnknownField writes "amount" where the known key is "amountToPool".
INSTANTIATE_TEST_SUITE_P(
    Settings, PoolerScriptableBadTest,
    ::testing::Values(BadSettingsCase{"MissingTemplate", Entry("Prefabs/Nope", "A", 1, true),
                                      "itemsToPool[0].objectToPool"},
                      BadSettingsCase{"UntaggedTemplate", Entry("Prefabs/NoTag", "A", 1, true),
                                      "itemsToPool[0].objectToPool"},
                      BadSettingsCase{"NegativeAmount", Entry("Prefabs/NoTag", "A", -1, true),
                                      "itemsToPool[0].amountToPool"},
                      BadSettingsCase{"WrongType",
                                      {{"objectToPool", "Prefabs/NoTag"}, {"amountToPool", "3"}},
                                      "itemsToPool[0].amountToPool"},
                      BadSettingsCase{"UnknownField",
                                      {{"objectToPool", "Prefabs/NoTag"}, {"amount", 3}},
                                      "itemsToPool[0].amount"}),
    [](const auto& info) { return std::string(info.param.name); });

// The game's own settings: every tag some part of the game asks the pool for has an entry whose
// template exists.
TEST(PoolSettingsAsset, NamesEveryTagTheGameAsksFor) {
    // Drops assets cached by earlier tests, so that what is checked is loaded afresh from the
    // files.
    Resources::ClearCache();
    PoolerScriptable settings = PoolerScriptable::Load();
    std::set<std::string> tags;
    for (auto& item : settings.itemsToPool)
        tags.insert(item.tag);
    // A non-fatal check inside the loop reports every missing tag in one run instead of stopping
    // at the first.
    for (const char* wanted : {"Item",
                               "score",
                               "flower",
                               "explosion_wave",
                               "striped_effect",
                               "diamond",
                               "diamond_midle",
                               "stars_lock",
                               "key",
                               "line",
                               "striped",
                               "flower_item",
                               "multicolor",
                               "spiral_bomb",
                               "touch_counter",
                               "nested",
                               "explosion_color_0",
                               "explosion_color_1",
                               "explosion_color_2",
                               "explosion_color_3",
                               "explosion_color_4",
                               "explosion_color_5"})
        EXPECT_TRUE(tags.count(wanted)) << "no pool entry for tag " << wanted;
}

}  // namespace

namespace {

// A pool-reset role that, as item looks do, moves its object to another layer.
class LayerChangingReset : public Component, public IPoolable {
  public:
    // Records the position and then moves the object to another layer, so the test can see whether
    // the layer is put back after the roles have run.
    void OnGetFromPool(Vector2 pos) override {
        calls.push_back(pos);
        gameObject()->SetLayer(LayerMask::NameToLayer("UI"));
    }
    std::vector<Vector2> calls;
};

class SetupFromPoolTest : public PoolAssetsTest {};

TEST_F(SetupFromPoolTest, PlacesTheObjectAsNewAndLetsEveryResetRoleRun) {
    // The body is static in the template, which makes the expected switch to a dynamic one
    // visible.
    Write("Prefabs/Ball", {{"name", "Ball"},
                           {"tag", "Item"},
                           {"layer", "Item"},
                           {"components",
                            {{{"type", "Rigidbody2D"}, {"bodyType", "Static"}},
                             {{"type", "CircleCollider2D"}, {"radius", 0.5}},
                             {{"type", "IPoolableComponent"}}}}});
    Write("Settings/PoolSettings",
          {{"itemsToPool", json::array({Entry("Prefabs/Ball", "Items", 1, false)})}});
    auto* pool = GameObject::Create("Pool")->AddComponent<ObjectPooler>();
    Frames(1);
    GameObject* ball = pool->GetPooledObject("Item");
    ASSERT_NE(ball, nullptr);
    auto* body = ball->GetComponent<Rigidbody2D>();
    // The state is spoilt on purpose: simulation off, collider off and, below, a position with z
    // at 4. Without this the checks could pass although nothing had been reset.
    body->SetSimulated(false);
    ball->GetComponent<CircleCollider2D>()->SetEnabled(false);
    // Two roles of the same type show that each one is called, not just the first that a component
    // lookup would find.
    auto* first = ball->AddComponent<LayerChangingReset>();
    auto* second = ball->AddComponent<LayerChangingReset>();
    ball->transform().SetPosition({9, 9, 4});

    auto* poolable = ball->GetComponent<IPoolableComponent>();
    // Being handed out by the pool does not set the flag; only SetupFromPool does.
    EXPECT_FALSE(poolable->justPooled());
    poolable->SetupFromPool({1.5f, -2});

    // The placement takes a 2D point, and z goes from 4 back to 0.
    EXPECT_EQ(ball->transform().position(), Vector3(1.5f, -2, 0));
    EXPECT_TRUE(ball->GetComponent<CircleCollider2D>()->enabled());
    EXPECT_EQ(body->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_TRUE(body->simulated());
    // Comparing the whole list checks both the position passed and that the role was called
    // exactly once.
    EXPECT_EQ(first->calls, std::vector<Vector2>{Vector2(1.5f, -2)});
    EXPECT_EQ(second->calls, std::vector<Vector2>{Vector2(1.5f, -2)});
    EXPECT_EQ(ball->layer(), LayerMask::NameToLayer("Item"));  // its own layer again
    EXPECT_TRUE(poolable->justPooled());
    // At 60 frames a second, 110 frames are about 1.83 s, just inside the 2 s. The 15 frames that
    // follow make 125, about 2.08 s, just past it.
    Frames(110);
    EXPECT_TRUE(poolable->justPooled());
    Frames(15);
    EXPECT_FALSE(poolable->justPooled());  // 2 s after the placement
}

}  // namespace
