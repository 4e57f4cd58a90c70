// A small level with a key holder, two locks and a collection line above them, loaded as a scene
// from the real templates: a pop next to the holder frees the key, which opens the nearest lock;
// the next level starts the right way up with no lock claimed.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "board/Camera2DFollow.h"
#include "board/IDestroyableComponent.h"
#include "board/Item.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "shared/ObjectPooler.h"
#include "specials/Key.h"
#include "specials/KeyHolder.h"
#include "specials/Lock.h"
#include "support/EngineTest.h"

using namespace engine;
using nlohmann::json;

namespace {

json Object(const std::string& templatePath, const std::string& name, Vector2 at) {
    return {{"template", templatePath}, {"name", name}, {"position", {at.x, at.y}}};
}

class LockKeyScenarioTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        PhysicsSystem::Ensure();
        const std::filesystem::path real = Application::assetsPath();
        json pool = {
            {"itemsToPool",
             {{{"objectToPool", "Prefabs/Specials/key"}, {"poolName", "Keys"}, {"amountToPool", 2}},
              {{"objectToPool", "Prefabs/Specials/diamond_midle"},
               {"poolName", "Diamonds"},
               {"amountToPool", 2}}}}};
        WriteAsset("Settings/PoolSettings.json", pool.dump());
        // The level's own files are written here; the templates and art are the game's.
        for (const char* dir : {"Prefabs", "Sprites", "Sounds"})
            std::filesystem::create_directory_symlink(real / dir, Application::assetsPath() / dir);

        const json camera = {{"name", "Main Camera"},
                             {"tag", "MainCamera"},
                             {"position", {0, 0, -10}},
                             {"components", {{{"type", "Camera"}, {"orthographicSize", 10}}}}};
        const json poolObject = {{"name", "Pool"}, {"components", {{{"type", "ObjectPooler"}}}}};
        const json floor = {{"name", "Floor"},
                            {"position", {0, -8}},
                            {"components", {{{"type", "BoxCollider2D"}, {"size", {12, 2}}}}}};
        json upsideDown = {{"objects",
                            {camera, poolObject, floor,
                             Object("Prefabs/Specials/KeyHolder", "Holder", {-2, -6.5f}),
                             Object("Prefabs/Items/Item", "Ball", {-1, -6.5f}),
                             Object("Prefabs/Specials/Lock", "Near", {3, 2}),
                             Object("Prefabs/Specials/Lock", "Far", {-4, 5}),
                             Object("Prefabs/Specials/Chain", "Line", {0, 8})}}};
        WriteAsset("Scenes/keys_upside_down.json", upsideDown.dump());
        json next = {
            {"objects",
             {camera, poolObject, floor, Object("Prefabs/Specials/Lock", "Lock", {0, 2})}}};
        WriteAsset("Scenes/keys_next.json", next.dump());
    }

    static Lock* LockNamed(const std::string& name) {
        GameObject* g = GameObject::FindByName(name);
        return g ? g->GetComponent<Lock>() : nullptr;
    }
    /// Pops the ball beside the key holder, as the end of a chain does.
    static void PopTheBall() {
        // The only ball of the level (balls rename themselves when enabled).
        Item* ball = GameObject::FindObjectOfType<Item>();
        ASSERT_NE(ball, nullptr);
        ball->GetComponent<IDestroyableComponent>()->Hit(ball->transform().position(), true, true);
    }
    static int ActiveDiamonds() {
        int n = 0;
        for (auto& o : ObjectPooler::Instance->pooledObjects)
            n += o && o->activeSelf() && o->CompareTag("diamond_midle");
        return n;
    }
};

TEST_F(LockKeyScenarioTest, APopBesideTheHolderSendsItsKeyToTheNearestLockWhichReleasesADiamond) {
    SceneManager::LoadSceneNow("keys_upside_down");
    Frames(2);
    GameObject* holder = GameObject::FindByName("Holder");
    ASSERT_NE(holder->GetComponent<KeyHolder>()->key.get(), nullptr) << "a key from the pool";

    PopTheBall();
    EXPECT_FALSE(holder->activeSelf()) << "the popped ball's neighbour hit removes the holder";
    ASSERT_EQ(Key::targets.size(), 1u);
    EXPECT_EQ(Key::targets[0].get(), LockNamed("Near"));

    Frames(90);
    EXPECT_TRUE(LockNamed("Near")->opened);
    EXPECT_FALSE(LockNamed("Far")->opened);
    EXPECT_EQ(ActiveDiamonds(), 1);
}

TEST_F(LockKeyScenarioTest, ALineAboveTheTargetsTurnsOnlyItsOwnLevelOverAndClaimsEndWithIt) {
    SceneManager::LoadSceneNow("keys_upside_down");
    EXPECT_EQ(Camera2DFollow::direction, -1.0f) << "the line lies above the key holder";
    Frames(2);
    PopTheBall();
    ASSERT_EQ(Key::targets.size(), 1u);

    SceneManager::LoadSceneNow("keys_next");
    EXPECT_EQ(Camera2DFollow::direction, 1.0f);
    EXPECT_TRUE(Key::targets.empty());
}

}  // namespace
