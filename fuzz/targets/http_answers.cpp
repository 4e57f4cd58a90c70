// HTTP answers of the leaderboard service, the ones the game parses: the input is an answer
// body. As the answer to a user request (register, rename, submit) it replaces the stored user
// record only when it is a user record with a token, and then reads back with that token; any
// other answer leaves the stored record as it was. As the answer to a leaderboard fetch it is
// parsed and, when it is one, shown in the leaderboard dialog's table for a few frames.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "economy/storage/DataStorage.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "leaderboard/LeaderBoardApiCaller.h"
#include "leaderboard/LeaderBoardConfig.h"
#include "leaderboard/LeaderBoardDialog.h"
#include "leaderboard/LeaderBoardListUserData.h"
#include "leaderboard/LeaderBoardTable.h"

using Core::Leaderboard::Script::Services::LeaderBoardApiCaller;
using Core::Leaderboard::Script::Services::LeaderBoardConfig;
using Core::Leaderboard::Script::Storage::LeaderBoardListUserData;
using Core::Leaderboard::Script::UI::LeaderBoardDialog;
using Core::Leaderboard::Script::UI::LeaderBoardTable;

namespace {

constexpr const char* kStoredToken = "tok-fuzz-stored";

void UserAnswer(std::string_view body) {
    Core::Storage::LeaderBoardUser stored;
    stored.data.user.name = "Stored";
    stored.data.user.token = kStoredToken;
    Core::Storage::DataStorage::Save(stored);
    const bool saved = LeaderBoardApiCaller::SaveResponseUserToStorage(std::string(body));
    const Core::Storage::LeaderBoardUser now = LeaderBoardApiCaller::StoredUser();
    if (saved)
        fuzz::Require(LeaderBoardApiCaller::HasToken(now),
                      "a stored answer reads back without its token");
    else
        fuzz::Require(now.data.user.token == kStoredToken && now.data.user.name == "Stored",
                      "a refused answer changed the stored user");
}

void ListAnswer(std::string_view body) {
    auto answer = LeaderBoardListUserData::Parse(std::string(body));
    if (!answer) return;
    fuzz::InstallHeadlessSystems();
    auto* global = engine::GameObject::Create("CanvasGlobal");
    global->AddComponent<engine::Canvas>();
    auto* holder = engine::GameObject::Create("LeaderBoardDialog", global);
    holder->SetActive(false);
    holder->AddComponent<LeaderBoardDialog>();
    LeaderBoardDialog* dialog = LeaderBoardDialog::Find();
    fuzz::Require(dialog != nullptr, "no leaderboard dialog");
    dialog->Show();
    engine::Engine::RunFrames(2);  // its own fetch fails at once: no service is set
    fuzz::Require(LeaderBoardTable::Instance != nullptr, "the dialog has no table");
    LeaderBoardTable::Instance->Fill(*answer);
    engine::Engine::RunFrames(3);
}

}  // namespace

PONDLET_FUZZ_TARGET(http_answers) {
    LeaderBoardApiCaller::Reset();
    LeaderBoardConfig::ResetWeeklyNames();
    fuzz::AtEnd([] {
        LeaderBoardApiCaller::Reset();
        LeaderBoardConfig::ResetWeeklyNames();
    });
    UserAnswer(input);
    ListAnswer(input);
}
