#pragma once
// The ads fixture over a real scene, for scenario tests: fresh input and pointer events, the
// scene loaded, and the engine shut down afterwards.
#include <string>

#include "ads/AdsTest.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/EventSystem.h"

class AdsSceneTest : public AdsTest {
  protected:
    /// AdsTest's set-up, then the scene `name` loaded and one frame run.
    void SetUpScene(const std::string& name) {
        AdsTest::SetUp();
        engine::Screen::ResetForTests();
        engine::Input::ResetForTests();
        engine::InputSystem::Ensure();
        engine::EventSystem::Install();
        engine::SceneManager::LoadSceneNow(name);
        Frames(1);
    }
    void TearDown() override {
        engine::Engine::Shutdown();
        engine::Input::ResetForTests();
        engine::Physics2D::SetSimulationMode(engine::SimulationMode2D::Update);
        AdsTest::TearDown();
    }
};
