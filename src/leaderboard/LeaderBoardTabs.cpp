/*
 * Steps through the rankings and has the table load the chosen one. Showing the component or
 * pressing an arrow ends in LoadLeaderBoardTable, which uses the group and tab as indexes for the
 * title, the event name and the address. Both indexes are static, so the choice outlives the
 * component.
 */
#include "leaderboard/LeaderBoardTabs.h"

#include "ads/AdsManager.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "leaderboard/LeaderBoardConfig.h"
#include "leaderboard/LeaderBoardTable.h"
#include "shared/SoundBase.h"

using namespace engine;
using Core::Leaderboard::Script::Services::LeaderBoardConfig;

namespace Core::Leaderboard::Script::UI {

PONDLET_REGISTER_COMPONENT(LeaderBoardTabs)

namespace {
void Click() {
    if (SoundBase::Instance) SoundBase::Instance->PlaySound(SoundBase::Instance->click);
}
}  // namespace

void LeaderBoardTabs::Awake() {
    Instance = this;
    if (GameObject* g = gameObject()->Find("TabTitle")) title_ = g->GetComponent<Text>();
    if (GameObject* g = gameObject()->Find("BtnNextTab")) next_ = g->GetComponent<Button>();
    if (GameObject* g = gameObject()->Find("BtnPreviousTab")) previous_ = g->GetComponent<Button>();
}

void LeaderBoardTabs::Start() {
    // Subscribed here and not in OnEnable, which runs at each showing and would stack up handlers,
    // moving several tabs per click.
    if (next_) next_->onClick.Subscribe([this] { OnBtnNextTabClicked(); });
    if (previous_) previous_->onClick.Subscribe([this] { OnBtnPreviousTabClicked(); });
}

void LeaderBoardTabs::OnEnable() {
    LoadLeaderBoardTable();
}

void LeaderBoardTabs::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void LeaderBoardTabs::LoadLeaderBoardTable() {
    // The three config tables are read with the same pair of indexes, so their entries must stay
    // in the same order.
    const auto group = static_cast<std::size_t>(activeRankType);
    const auto tab = static_cast<std::size_t>(activeTab);
    if (title_) title_->SetText(LeaderBoardConfig::LeaderboardTitles[group][tab]);
    Core::AdsManager::AdsManager::SetEventLog(LeaderBoardConfig::LeaderboardNameArray[group][tab]);
    if (LeaderBoardTable::Instance)
        LeaderBoardTable::Instance->GetLeaderBoard(
            LeaderBoardConfig::LeaderboardUrlArray()[group][tab]);
}

void LeaderBoardTabs::OnBtnNextTabClicked() {
    Click();
    activeTab = (activeTab + 1) % TabsPerGroup;
    LoadLeaderBoardTable();
}

void LeaderBoardTabs::OnBtnPreviousTabClicked() {
    Click();
    // Adding TabsPerGroup first keeps the value from going negative: from tab 0, (0 + 2 - 1) % 2
    // gives 1.
    activeTab = (activeTab + TabsPerGroup - 1) % TabsPerGroup;
    LoadLeaderBoardTable();
}

void LeaderBoardTabs::OnBtnRankTypeGlobalClicked() {
    activeTab = 0;
    LoadLeaderBoardTable();
}

void LeaderBoardTabs::OnBtnRankTypeWeekClicked() {
    activeTab = 0;
    LoadLeaderBoardTable();
}

}  // namespace Core::Leaderboard::Script::UI
