#pragma once
// Fixture for the wallet, hearts and inventory: the storage fixture with the player's records
// loaded (offline, from an empty data folder), and the scene's front door.
#include "economy/storage/StorageTest.h"
#include "session/InitScript.h"

class EconomyTest : public StorageTest {
  protected:
    void SetUp() override {
        StorageTest::SetUp();
        records = StartManagers();
        for (int i = 0; i < 10 && !records->IsLoaded(); ++i)
            Frames(1);
        ASSERT_TRUE(records->IsLoaded());
    }
    void TearDown() override {
        InitScript::Coins = 0;
        InitScript::waitedPurchaseGems = 0;
        StorageTest::TearDown();
    }

    InitScript* MakeInitScript() {
        auto* script = engine::GameObject::Create("InitScript")->AddComponent<InitScript>();
        Frames(1);
        return script;
    }

    Core::Storage::DataManager* records = nullptr;
};
