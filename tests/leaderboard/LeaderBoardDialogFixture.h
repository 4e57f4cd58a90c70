#pragma once
// The leaderboard fixture with a dialog in a "CanvasGlobal" and a loopback server standing in
// for the service, so each test decides what the service answers.
#include <memory>

#include "engine/ui/Canvas.h"
#include "leaderboard/LeaderBoardDialog.h"
#include "leaderboard/LeaderBoardTable.h"
#include "leaderboard/LeaderBoardTabs.h"
#include "leaderboard/LeaderBoardTest.h"
#include "leaderboard/UpdateUserName.h"
#include "support/LocalHttpServer.h"

class LeaderBoardDialogFixture : public LeaderBoardTest {
  protected:
    using Dialog = Core::Leaderboard::Script::UI::LeaderBoardDialog;
    using Table = Core::Leaderboard::Script::UI::LeaderBoardTable;
    using Tabs = Core::Leaderboard::Script::UI::LeaderBoardTabs;

    static constexpr const char* kToken = "tok-3f9a-secret-7c21";
    static constexpr const char* kStoredUser =
        R"({"data":{"user":{"extra":"","name":"Player","rank":4,"score":17,"token":"tok-3f9a-secret-7c21"}},"status":200})";

    void SetUp() override {
        LeaderBoardTest::SetUp();
        server = std::make_unique<LocalHttpServer>();
        UseService("http://127.0.0.1:" + std::to_string(server->port()));
        savedTab_ = Tabs::activeTab;
        Tabs::activeTab = 0;
    }
    void TearDown() override {
        Tabs::activeTab = savedTab_;
        LeaderBoardTest::TearDown();
        server.reset();
    }

    void StoreUser() { WriteFile("Data_LeaderBoardUser.dat", kStoredUser); }

    /// Opens the dialog (which fetches the active ranking) and waits for the answer.
    Dialog* Open() {
        auto* global = engine::GameObject::Create("CanvasGlobal");
        global->AddComponent<engine::Canvas>();
        auto* holder = engine::GameObject::Create("LeaderBoardDialog", global);
        holder->SetActive(false);
        holder->AddComponent<Dialog>();
        Dialog* dialog = Dialog::Find();
        EXPECT_NE(dialog, nullptr);
        if (dialog) dialog->Show();
        Settle();
        return dialog;
    }

    std::unique_ptr<LocalHttpServer> server;

  private:
    int savedTab_ = 0;
};
