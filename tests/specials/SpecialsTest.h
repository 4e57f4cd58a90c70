#pragma once
// Fixture for the level pieces: the physics at its defaults, a main camera whose view spans
// y -10 ... 10, a pool holding only the entries a test asks for, and the real templates.
#include <string>
#include <vector>

#include "board/Camera2DFollow.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "shared/ObjectPooler.h"
#include "specials/Key.h"
#include "support/EngineTest.h"

class SpecialsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PhysicsSystem::Ensure();
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>()->orthographicSize = 10;
    }
    struct PoolEntry {
        const char* templatePath;
        const char* tag;
        int amount;
    };
    /// A pool of exactly these entries (growing on demand), filled on the next frame.
    static ObjectPooler* Pool(const std::vector<PoolEntry>& entries) {
        auto* pool = engine::GameObject::Create("Pool")->AddComponent<ObjectPooler>();
        pool->itemsToPool.clear();
        for (const PoolEntry& e : entries) {
            ObjectPoolItem item;
            item.objectToPool = e.templatePath;
            item.poolName = "Pool";
            item.amountToPool = e.amount;
            item.tag = e.tag;
            pool->itemsToPool.push_back(item);
        }
        return pool;
    }
    static engine::GameObject* Make(const std::string& templatePath, engine::Vector2 at) {
        return engine::SceneManager::Instantiate(templatePath, engine::Vector3(at.x, at.y, 0));
    }
    static float Seconds(int frames) { return static_cast<float>(frames) / 60.0f; }
    static int FramesOf(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }
};
