#pragma once
// Fixture for the map's rewards as a player meets them: the game started on a chosen day (the
// records loaded from the test's data folder, then the map scene with its calendar, spinner,
// reward pop-up and wallet), taps given as a finger gives them, and the platform services over a
// scripted ad network. Quit() ends that start; the next Launch() is the next start of the game.
#include <optional>
#include <string>

#include "economy/storage/StorageTest.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/EventSystem.h"
#include "support/PlatformServices.h"
#include "support/PlayerTaps.h"

class MapRewardsTest : public StorageTest {
  protected:
    using AdKind = Core::Platform::AdsBase::Scripts::AdKind;

    /// 60 frames a second: the pop-up's 2.3 s and its close, with a margin.
    static constexpr int kPopupFrames = 160;

    void SetUp() override {
        StorageTest::SetUp();
        services.emplace();
    }
    void TearDown() override {
        StorageTest::TearDown();
        services.reset();
    }

    /// A start of the game at `now`: the records loaded, then the map, a few frames in.
    Core::Storage::DataManager* Launch(const Core::Storage::LocalDateTime& now) {
        SetNow(now);
        engine::InputSystem::Ensure();
        engine::RenderSystem::Install(engine::RunMode::Headless);
        engine::EventSystem::Install();
        records = StartManagers();
        for (int i = 0; i < 10 && !records->IsLoaded(); ++i)
            Frames(1);
        EXPECT_TRUE(records->IsLoaded());
        engine::SceneManager::LoadSceneNow("map");
        Frames(5);
        return records;
    }
    /// The game closed: what was queued is written, every object goes.
    void Quit() {
        if (records) records->FlushPendingSaves();
        records = nullptr;
        engine::World::Get().ClearAll();
        Frames(1);
    }

    /// A tap in the middle of `g`, as a finger gives it, and a frame after; false when it is not
    /// in view.
    static bool Tap(engine::GameObject* g) {
        engine::CanvasDrawer::Layout();
        if (!support::Tap(g)) return false;
        Frames(1);
        return true;
    }
    template <class T>
    static bool Tap(const T* component) {
        return component && Tap(component->gameObject());
    }

    /// Loads a rewarded ad, so that the next request shows it.
    std::shared_ptr<ScriptedAd> LoadRewarded() {
        auto ad = services->network->Answer(AdKind::Rewarded);
        Frames(1);
        return ad;
    }
    /// The ad shown watched to its reward and closed.
    void WatchToTheEnd(ScriptedAd& ad) {
        services->network->Open(ad);
        services->network->Reward(ad);
        services->network->Close(ad);
        Frames(1);
    }

    std::optional<PlatformServicesForTest> services;
    Core::Storage::DataManager* records = nullptr;
};
