#pragma once
// An overlay canvas on a 540x960 screen (scale 0.5), with the input and event systems running,
// and helpers to add interface elements and tap them.
#include <string>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

class UiTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::InputSystem::Ensure();
        engine::EventSystem::Install();
        canvasObject = engine::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
    }

    /// An image of `size` reference units whose centre is `at` from the canvas centre.
    engine::Image* AddImage(const std::string& name, engine::Vector2 at, engine::Vector2 size,
                            engine::GameObject* parent = nullptr) {
        engine::GameObject* g = engine::GameObject::Create(name, parent ? parent : canvasObject);
        auto* rt = g->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(at);
        return g->AddComponent<engine::Image>();
    }

    /// Screen pixels of a point given from the canvas centre in reference units.
    static engine::Vector2 ScreenOf(engine::Vector2 reference) {
        return {270 + reference.x * 0.5f, 480 + reference.y * 0.5f};
    }

    void Tap(engine::Vector2 screen, int finger = 0) {
        engine::Input::InjectTouchBegan(finger, screen);
        Frames(1);
        engine::Input::InjectTouchEnded(finger, screen);
        Frames(2);
    }

    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};
