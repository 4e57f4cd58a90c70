// Save records: the first byte picks the record class, the rest is the text of its file. The
// file is read, written back and read again, and the second read must give the same values as
// the first; then the data manager loads its records from the same folder as a start does.
#include <string>
#include <tuple>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "economy/storage/AdsRemoteConfigData.h"
#include "economy/storage/DataManager.h"
#include "economy/storage/DataStorage.h"
#include "economy/storage/LeaderBoardCommon.h"
#include "economy/storage/LeaderBoardUser.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "shared/MainThreadManager.h"

using namespace Core::Storage;

namespace {

template <class T>
void RoundTrip(std::string_view text) {
    const std::string file = DataStorage::ConvertClassNameToFileName(T::ClassName);
    fuzz::WriteData(file, text);
    LoadOutcome first = LoadOutcome::Missing;
    T read = DataStorage::Load<T>(&first);
    fuzz::Require(first != LoadOutcome::Missing && first != LoadOutcome::Unreadable,
                  file + " written but not found");
    const std::string once = DataStorage::ToJson(read);
    DataStorage::Save(read);
    const std::size_t logged = fuzz::Logged().size();
    LoadOutcome second = LoadOutcome::Missing;
    T again = DataStorage::Load<T>(&second);
    fuzz::Require(second == LoadOutcome::Read, file + " as written back does not read");
    // What was written back holds no value the reader refuses.
    for (std::size_t i = logged; i < fuzz::Logged().size(); ++i)
        fuzz::Require(fuzz::Logged()[i].find(file) == std::string::npos,
                      "reading back " + file + ": " + fuzz::Logged()[i]);
    const std::string twice = DataStorage::ToJson(again);
    fuzz::Require(once == twice,
                  file + " changed on its way through the file:\n" + once + "\n" + twice);
}

// The ads policy's checks run on every ad request with whatever the file held.
void UsePolicy() {
    AdsRemoteConfigData policy;
    policy.InitRemoteData(std::string());
    policy.InitLocalData();
    (void)policy.CheckValidToShowReward();
    (void)policy.CheckValidToShowInterstitial();
}

// A start: the managers load every record, run the new-day reset and the after-load callbacks.
void StartUp() {
    auto* object = engine::GameObject::Create("Managers");
    object->AddComponent<MainThreadManager>();
    auto* manager = object->AddComponent<DataManager>();
    for (int i = 0; i < 5 && !manager->IsLoaded(); ++i)
        engine::Engine::RunFrames(1);
    fuzz::Require(manager->IsLoaded(), "the records did not load offline");
    (void)manager->UserPlaying.GetUserLevel(manager->UserPlaying.CurrentLevel);
    engine::GameObject::Destroy(object);
    engine::Engine::RunFrames(1);
}

using Records =
    std::tuple<GameRemoteConfig, User, UserInventory, UserPlaying, Settings, DailyReward, Common,
               ShopInventory, Spinner, LeaderBoardCommon, LeaderBoardUser, AdsRemoteConfigData>;

template <std::size_t... I>
void Dispatch(std::size_t index, std::string_view text, std::index_sequence<I...>) {
    ((index == I ? RoundTrip<std::tuple_element_t<I, Records>>(text) : void()), ...);
}

}  // namespace

PONDLET_FUZZ_TARGET(records) {
    constexpr std::size_t count = std::tuple_size_v<Records>;
    const fuzz::Selected pick = fuzz::Select(input, count);
    Dispatch(pick.index, pick.rest, std::make_index_sequence<count>{});
    if (pick.index == count - 1) UsePolicy();
    StartUp();
}
