#pragma once
// Fixture of the diamond, box and potion tests: the game's own templates of diamonds, boxes and
// balls copied into a test asset folder, a pool made of the entries a test asks for, a camera and
// a session that is playing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "session/LevelManager.h"
#include "shared/IPoolableComponent.h"
#include "shared/ObjectPooler.h"
#include "support/EngineTest.h"

/// One entry of a test's pool.
struct PoolEntry {
    std::string templatePath;  ///< "Prefabs/Specials/diamond"
    int amount = 2;
    bool expand = true;
};

/// Balls, both kinds of diamond and boxes.
inline const std::vector<PoolEntry> kFullPool{{"Prefabs/Items/Item", 12},
                                              {"Prefabs/Specials/diamond", 2},
                                              {"Prefabs/Specials/diamond_midle", 2},
                                              {"Prefabs/Specials/nested", 2}};

class DiamondFixture : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        const std::filesystem::path real = engine::Application::assetsPath();
        for (const char* path : {"Prefabs/Items/Item", "Prefabs/Items/SelectionWheel",
                                 "Prefabs/Items/CircleLight", "Prefabs/Specials/diamond",
                                 "Prefabs/Specials/diamond_midle", "Prefabs/Specials/nested",
                                 "Prefabs/Specials/NestedBoxBig", "Prefabs/Specials/NestedBoxSmall",
                                 "Prefabs/Specials/Potion", "Prefabs/Specials/SecretItem"}) {
            std::ifstream in(real / (std::string(path) + ".json"));
            std::stringstream text;
            text << in.rdbuf();
            WriteAsset(std::string(path) + ".json", text.str());
        }
        WriteAsset("Settings/GameSettingsScriptable.json", "{}");
        // The pieces lie where a test puts them.
        engine::Physics2D::SetGravity({0, 0});
    }

    /// A level being played with `collect` diamonds to collect and `moves` left.
    void StartLevel(const std::vector<PoolEntry>& pool, int collect, int moves = 20) {
        nlohmann::json entries = nlohmann::json::array();
        for (const PoolEntry& e : pool)
            entries.push_back({{"objectToPool", e.templatePath},
                               {"poolName", "Pooled"},
                               {"amountToPool", e.amount},
                               {"shouldExpand", e.expand}});
        WriteAsset("Settings/PoolSettings.json", nlohmann::json{{"itemsToPool", entries}}.dump());
        // A scene that is not a level: the session only plays what the test sets up.
        WriteAsset("Scenes/specials.json", R"({"objects": []})");
        engine::SceneManager::LoadSceneNow("specials");
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform().SetPosition({0, 0, -10});
        camera->AddComponent<engine::Camera>()->orthographicSize = 8.0f;
        engine::GameObject::Create("Pool")->AddComponent<ObjectPooler>();
        lm = engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
        Frames(1);
        lm->SetGameStatus(GameState::Playing);
        lm->target = Target::DIAMONDS;
        lm->SetTotalCollect(collect);
        lm->SetLimit(moves);
    }

    /// An object from the pool, placed at `pos` as the game places it.
    static engine::GameObject* Place(const std::string& tag, engine::Vector2 pos) {
        engine::GameObject* g = ObjectPooler::Instance->GetPooledObject(tag);
        if (g) g->GetComponent<IPoolableComponent>()->SetupFromPool(pos);
        return g;
    }

    /// A level piece made from its template, as a level scene lays it.
    static engine::GameObject* Lay(const std::string& templatePath, engine::Vector2 pos) {
        return engine::SceneManager::Instantiate(templatePath, engine::Vector3(pos.x, pos.y, 0));
    }

    static void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    LevelManager* lm = nullptr;
};
