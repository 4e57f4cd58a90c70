/*
 * Builds a playable level from generated JSON on top of the real assets and gives a test the means
 * to arrange it, play it and read the outcome. The calls have an order: Load starts the level,
 * Special claims cells, Grid fills the free ones, Drag plays a move and Seconds lets its effects
 * run. The `cells` map ties these together, since it keeps the object first put at each position
 * and Gone later asks whether that object is still active. `fired` counts SpecialFired events from
 * the end of Load until TearDown.
 */
#pragma once
// A level for the special balls: the real templates and pools on a calm board without gravity,
// where a test lays out a 7 x 7 grid of balls one unit apart (columns x = -3 … 3, rows
// y = 3 … 9), puts specials on it, and drags chains with an injected finger.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/IColorableComponent.h"
#include "board/IDestroyableComponent.h"
#include "board/IHighlightableComponent.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "session/LevelManager.h"
#include "shared/IPoolableComponent.h"
#include "shared/ObjectPooler.h"
#include "specials/SpecialFired.h"
#include "support/EngineTest.h"

class SpecialsBoard : public EngineTest {
  public:
    static constexpr int kCols = 7, kRows = 7;

  protected:
    static constexpr int kLevel = 950;
    // Centre of cell (0, 0). The walls in Load lie 1.5 beyond the outer centres at the left, right
    // and bottom, and 2 above the top row.
    static constexpr float kLeft = -3.0f, kBottom = 3.0f;

    /// `pieces`: extra scene objects (obstacles); `moves`: the level's moves.
    void Load(const nlohmann::json& pieces = nlohmann::json::array(), int moves = 30) {
        using nlohmann::json;
        // Must be read before the first WriteAsset: the copy below goes from this path to whatever
        // assetsPath() returns by then.
        const std::filesystem::path real = engine::Application::assetsPath();
        WriteAsset("Levels/level" + std::to_string(kLevel) + ".json",
                   json{{"Collect", 9},
                        {"Moves", moves},
                        {"ColorLimit", 3},
                        {"Stars", {100, 200, 300}},
                        {"Tutorial", 0}}
                       .dump());
        json objects = json::array(
            {{{"name", "Board"},
              {"layer", "Border"},
              {"components",
               {{{"type", "EdgeCollider2D"},
                 {"points", {{-4.5, 1.5}, {4.5, 1.5}, {4.5, 11}, {-4.5, 11}, {-4.5, 1.5}}}},
                {{"type", "LevelSettings"}}}}}});
        for (const json& p : pieces)
            objects.push_back(p);
        WriteAsset("Scenes/level" + std::to_string(kLevel) + ".json",
                   json{{"include", {"Scenes/LevelBase"}}, {"objects", objects}}.dump());
        // skip_existing keeps the level and scene files written above from being replaced by real
        // ones of the same name.
        std::filesystem::copy(real, engine::Application::assetsPath(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::skip_existing);
        engine::Random::InitState(1);
        engine::Input::ResetForTests();
        engine::InputSystem::Ensure();
        engine::RenderSystem::Install(engine::RunMode::Headless);
        engine::SceneManager::LoadSceneNow("level" + std::to_string(kLevel));
        engine::Physics2D::SetGravity({0, 0});
        // Waits at most 600 frames; Instance is tested first because it may still be null while
        // the level starts.
        for (int i = 0; i < 600 && (!LevelManager::Instance ||
                                    LevelManager::Instance->gameStatus() != GameState::Playing);
             ++i)
            Frames(1);
        ASSERT_NE(LevelManager::Instance, nullptr);
        ASSERT_EQ(LevelManager::Instance->gameStatus(), GameState::Playing);
        lm = LevelManager::Instance;
        firedToken_ = SpecialFired::OnFired.Subscribe([this] { ++fired; });
    }
    void TearDown() override {
        // The handler captures `this`, so it has to go before the fixture does.
        SpecialFired::OnFired.Unsubscribe(firedToken_);
        engine::Input::ResetForTests();
        engine::Physics2D::ResetForTests();
        WriteAsset("Scenes/empty.json", R"({"objects": []})");
        engine::SceneManager::LoadSceneNow("empty");
        EngineTest::TearDown();
    }

    static engine::Vector2 Cell(int col, int row) {
        return {kLeft + static_cast<float>(col), kBottom + static_cast<float>(row)};
    }
    /// Takes a `tag` object from the pool and puts it at `at`.
    static engine::GameObject* Place(const std::string& tag, engine::Vector2 at) {
        engine::GameObject* g = ObjectPooler::Instance->GetPooledObject(tag);
        g->GetComponent<IPoolableComponent>()->SetupFromPool(at);
        return g;
    }
    /// Fills every free cell with a ball; `colorOf(col, row)` gives its colour.
    template <class F>
    void Grid(F colorOf) {
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) {
                // Cells claimed by Special, or entered in `cells` by the test itself, keep their
                // piece.
                if (cells.count({c, r})) continue;
                engine::GameObject* g = Place("Item", Cell(c, r));
                g->GetComponent<IColorableComponent>()->SetColor(colorOf(c, r));
                cells[{c, r}] = g;
            }
        Frames(2);
    }
    /// Puts a special of `tag` at a cell (before Grid fills the rest).
    engine::GameObject* Special(const std::string& tag, int col, int row) {
        engine::GameObject* g = Place(tag, Cell(col, row));
        // After Grid this would only replace the map entry: the ball already there would stay on
        // the board, untracked.
        cells[{col, row}] = g;
        return g;
    }
    engine::GameObject* At(int col, int row) const { return cells.at({col, row}); }
    // Relies on a popped piece being deactivated rather than deleted. At throws for a cell that
    // was never filled.
    bool Gone(int col, int row) const { return !At(col, row)->activeSelf(); }

    static engine::Vector2 Screen(engine::Vector2 world) {
        engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    /// Drags a finger through the cells, resting on each, and lifts it on the last.
    void Drag(const std::vector<std::pair<int, int>>& path) {
        using engine::Input;
        Input::InjectTouchBegan(3, Screen(Cell(path.front().first, path.front().second)));
        Frames(1);
        for (auto [c, r] : path) {
            // The one-unit offset makes each rest two distinct positions, so even the first cell,
            // where the touch began, sees real movement. A path of three cells takes 1 + 6 + 1 = 8
            // frames.
            Input::InjectTouchMoved(3, Screen(Cell(c, r)) + engine::Vector2(1, 1));
            Frames(1);
            Input::InjectTouchMoved(3, Screen(Cell(c, r)));
            Frames(1);
        }
        Input::InjectTouchEnded(3, Screen(Cell(path.back().first, path.back().second)));
        Frames(1);
    }
    // Counts 60 frames to the second, rounded to the nearest: 0.25 s runs 15 frames and 2.5 s runs
    // 150.
    static void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    LevelManager* lm = nullptr;
    std::map<std::pair<int, int>, engine::GameObject*> cells;
    int fired = 0;

  private:
    engine::EventToken firedToken_ = 0;
};
