#pragma once
// Fixture for dialogs: loaded records, the scene's "CanvasGlobal" overlay, the input and event
// systems, and a tap as a finger gives it.
#include <string>

#include "economy/EconomyTest.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "shared/ServiceSettings.h"
#include "utility/Accessibility.h"

class DialogTest : public EconomyTest {
  protected:
    void SetUp() override {
        EconomyTest::SetUp();
        engine::Screen::ResetForTests();
        engine::Input::ResetForTests();
        engine::InputSystem::Ensure();
        engine::EventSystem::Install();
        global = engine::GameObject::Create("CanvasGlobal");
        auto* canvas = global->AddComponent<engine::Canvas>();
        canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    }
    void TearDown() override {
        engine::Engine::Shutdown();
        engine::Input::ResetForTests();
        Utility::Accessibility::Reset();
        EconomyTest::TearDown();
    }
    template <class T>
    T* MakeDialog(const std::string& name) {
        auto* dialog = engine::GameObject::Create(name, global)->AddComponent<T>();
        Frames(1);
        return dialog;
    }
    /// A tap at the middle of `button`, as a finger gives it.
    static void Tap(engine::Button* button) {
        engine::CanvasDrawer::Layout();
        engine::Vector3 c[4];
        button->gameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
        // An overlay canvas is laid out in screen pixels.
        const engine::Vector2 screen{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        engine::Input::InjectTouchBegan(0, screen);
        Frames(1);
        engine::Input::InjectTouchEnded(0, screen);
        Frames(2);
    }
    engine::GameObject* global = nullptr;
};
