#pragma once
// Fixture for the booster scenarios: our level on the game's own play scene, the player's records
// loaded with three of each booster, still balls placed around the middle of the view, and taps
// on the HUD's booster buttons and on balls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AutoPlayer.h"
#include "board/Camera2DFollow.h"
#include "board/IColorableComponent.h"
#include "board/IDestroyableComponent.h"
#include "board/IHighlightableComponent.h"
#include "board/Item.h"
#include "board/ReshuffleBoard.h"
#include "economy/shop/CoinsShopDialog.h"
#include "economy/storage/DataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "session/BoostIcon.h"
#include "session/BoostShop.h"
#include "session/BoosterPanel.h"
#include "session/BoosterSession.h"
#include "session/InitScript.h"
#include "session/LevelManager.h"
#include "session/SaveBoost.h"
#include "shared/ServiceSettings.h"
#include "specials/BoosterHighlightable.h"
#include "specials/Striped.h"
#include "support/LevelTest.h"
#include "support/RowName.h"
#include "utility/CameraUtils.h"

namespace boosters {

using namespace engine;
using Core::Storage::DataManager;

constexpr int kLevel = 960;

/// A ball to place, relative to the middle of the view.
struct BallAt {
    int color;
    float x, y;
};

class BoostersScenario : public LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        Core::Config::ServiceSettings::Set({});
        EventSystem::Install();
    }
    /// The player's records, loaded (they survive the scene loads).
    DataManager* Records() {
        if (records) return records;
        records = GameObject::Create("Records")->AddComponent<DataManager>();
        for (int f = 0; f < 10 && !records->IsLoaded(); ++f)
            Frames(1);
        EXPECT_TRUE(records->IsLoaded());
        // The saves of earlier tests may hold any counts: each test starts from three of each.
        auto& inv = records->UserInventory;
        inv.HammerItemCounter = inv.MoreMoveItemCounter = inv.FlowerBoosterCounter =
            inv.MulticolorBoosterCounter = inv.SpiralBoosterCounter = 3;
        return records;
    }
    /// Our level with an empty board, in play.
    void PlayEmptyLevel() {
        WriteLevelOnThePlayScene(kLevel, {{"ColorLimit", 4}});
        ASSERT_NE(PlayLevel("level" + std::to_string(kLevel)), nullptr);
        view = Utility::CameraUtils::GetCameraWorldRect(Camera::main());
    }
    /// Still balls (no gravity), placed around the middle of the view.
    std::vector<IColorableComponent*> Place(const std::vector<BallAt>& balls) {
        std::vector<IColorableComponent*> out;
        const Vector2 middle = view.center();
        for (const BallAt& b : balls) {
            GameObject* g = SceneManager::Instantiate("Prefabs/Items/Item",
                                                      Vector3{middle.x + b.x, middle.y + b.y, 0});
            auto* body = g->GetComponent<Rigidbody2D>();
            body->SetGravityScale(0);
            body->SetVelocity({0, 0});
            auto* c = g->GetComponent<IColorableComponent>();
            c->SetColor(b.color);
            out.push_back(c);
        }
        Frames(1);
        return out;
    }
    static BoostIcon* HudButton(const char* name) {
        GameObject* g =
            GameObject::FindIncludingInactive("LevelUI")->Find(std::string("Canvas/") + name);
        return g ? g->GetComponent<BoostIcon>() : nullptr;
    }
    /// A finger tap at a screen point: down, a frame, up, a frame.
    static void TapAt(Vector2 at) {
        Input::InjectTouchBegan(support::kTapFinger, at);
        Frames(1);
        Input::InjectTouchEnded(support::kTapFinger, at);
        Frames(1);
    }
    static Vector2 CentreOf(const Component* ui) {
        Vector3 c[4];
        ui->GetComponent<RectTransform>()->GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    static Vector2 ScreenOf(const Component* c) {
        const Vector3 s = Camera::main()->WorldToScreenPoint(c->transform().position());
        return {s.x, s.y};
    }
    static bool Gone(const IColorableComponent* c) {
        return !c->gameObject()->activeInHierarchy() ||
               c->GetComponent<IDestroyableComponent>()->destroyed;
    }

    DataManager* records = nullptr;
    Rect view;
};

}  // namespace boosters
