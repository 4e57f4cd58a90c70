#pragma once
// Fixture for tests that play a level headless as the game does: input and rendering set up as a
// run sets them, a level scene loaded by name, and frames of the fixed frame time stepped until
// its session is in play.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "session/LevelManager.h"
#include "support/EngineTest.h"

class LevelTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        gameAssets_ = engine::Application::assetsPath();
        engine::InputSystem::Ensure();
        engine::RenderSystem::Install(engine::RunMode::Headless);
    }

    /// Loads `scene` and runs its first frame, in which the session prepares the level. Returns
    /// the session (null, with a failure, when the scene has none).
    LevelManager* LoadLevel(const std::string& scene) {
        engine::SceneManager::LoadSceneNow(scene);
        Frames(1);
        lm = LevelManager::Instance;
        if (!lm) ADD_FAILURE() << "the scene " << scene << " has no session";
        return lm;
    }

    /// Steps the loaded level until the camera's intro has handed it over to play (at most ten
    /// seconds). Returns the session, or null, with a failure, when play never began.
    LevelManager* StepUntilPlaying() {
        if (!lm) return nullptr;
        for (int i = 0; i < kMaxIntroFrames && lm->gameStatus() != GameState::Playing; ++i)
            Frames(1);
        if (lm->gameStatus() == GameState::Playing) return lm;
        ADD_FAILURE() << "the level never reached Playing; it stands in "
                      << GameStateName(lm->gameStatus());
        return nullptr;
    }

    /// Loads `scene` and steps it until play begins: the session, or null with a failure.
    LevelManager* PlayLevel(const std::string& scene) {
        return LoadLevel(scene) ? StepUntilPlaying() : nullptr;
    }

    /// Writes the asset of level `n` in this test's asset folder: one diamond to collect in 20
    /// moves of three colours, stars at 100, 200 and 300, no tutorial; `fields` replace these.
    void WriteLevelAsset(int n, const nlohmann::json& fields = nlohmann::json::object()) {
        nlohmann::json level = {{"Collect", 1},
                                {"Moves", 20},
                                {"ColorLimit", 3},
                                {"Stars", {100, 200, 300}},
                                {"Tutorial", 0}};
        level.update(fields);
        WriteAsset("Levels/level" + std::to_string(n) + ".json", level.dump());
    }

    /// Level `n` of our own on the game's play scene, with the game's templates, art, sounds and
    /// settings: an empty board of 8 x 8 units around the origin, and its asset as above.
    void WriteLevelOnThePlayScene(int n, const nlohmann::json& fields = nlohmann::json::object()) {
        WriteLevelAsset(n, fields);
        for (const char* dir : {"Prefabs", "Sprites", "Sounds", "Settings", "Scenes"})
            std::filesystem::copy(gameAssets_ / dir, engine::Application::assetsPath() / dir,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::skip_existing);
        const nlohmann::json board = {
            {"name", "Board"},
            {"layer", "Border"},
            {"components",
             {{{"type", "EdgeCollider2D"},
               {"points", {{-4, -4}, {4, -4}, {4, 4}, {-4, 4}, {-4, -4}}}},
              {{"type", "LevelSettings"}}}}};
        WriteAsset("Scenes/level" + std::to_string(n) + ".json",
                   nlohmann::json{{"include", {"Scenes/LevelBase"}}, {"objects", {board}}}.dump());
    }

    static void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    static constexpr int kMaxIntroFrames = 600;
    LevelManager* lm = nullptr;

  private:
    std::filesystem::path gameAssets_;
};
