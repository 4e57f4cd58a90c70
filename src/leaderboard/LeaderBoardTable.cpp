/*
 * Fetches one ranking and shows it as rows built anew for each answer. GetLeaderBoard numbers its
 * request, and the callbacks pass on to Fill or ShowFailure only while that number is the latest.
 * Fill replaces the rows, sizes their container, refreshes the pinned row and the name, and hides
 * the spinner last.
 */
#include "leaderboard/LeaderBoardTable.h"

#include "economy/notify/NotifyManager.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "leaderboard/LeaderBoardApiCaller.h"
#include "leaderboard/LeaderBoardRow.h"
#include "leaderboard/UpdateUserName.h"

using namespace engine;
using Core::Leaderboard::Script::Services::LeaderBoardApiCaller;
using Core::Leaderboard::Script::Storage::LeaderBoardListUserData;

namespace Core::Leaderboard::Script::UI {

PONDLET_REGISTER_COMPONENT(LeaderBoardTable)

void LeaderBoardTable::Awake() {
    Instance = this;
    if (loadingEffect) loadingEffect->SetActive(true);
}

void LeaderBoardTable::OnDestroy() {
    // Another table may have taken the slot since, and must keep it.
    if (Instance == this) Instance = nullptr;
}

LeaderBoardRow* LeaderBoardTable::Row(int i) const {
    return i >= 0 && i < RowCount() ? rows_[static_cast<std::size_t>(i)].get() : nullptr;
}

void LeaderBoardTable::GetLeaderBoard(const std::string& name) {
    Debug::Log("GetLeaderBoard LeaderBoardTable_" + name);
    if (loadingEffect) loadingEffect->SetActive(true);
    // If an arrow is pressed while fetch 4 is under way, fetch 5 begins; the answer to 4 then
    // finds 5 here and is dropped, and the spinner stays for 5.
    const unsigned fetch = ++fetch_;
    Ref<LeaderBoardTable> self(this);
    LeaderBoardApiCaller::GetLeaderBoard(
        name,
        [self, fetch](const std::string& text) {
            if (!self || self->fetch_ != fetch) return;
            if (auto answer = LeaderBoardListUserData::Parse(text))
                self->Fill(*answer);
            else
                self->ShowFailure();
        },
        [self, fetch] {
            if (self && self->fetch_ == fetch) self->ShowFailure();
        });
}

void LeaderBoardTable::RemoveRows() {
    for (auto& row : rows_)
        if (row) GameObject::Destroy(row->gameObject());
    rows_.clear();
}

void LeaderBoardTable::Fill(const LeaderBoardListUserData& answer) {
    RemoveRows();
    const auto& me = answer.data.user;
    // Rows are placed by their centres: -62, -186, -310 and so on. A height of 112 in a step of
    // 124 leaves a gap of 12.
    float y = -RowStep / 2;
    if (userList) {
        for (const auto& entry : answer.data.leaderboard) {
            if (!(entry.user.score > 0)) continue;
            auto* row =
                LeaderBoardRow::Create(userList->gameObject(), "Row" + std::to_string(rows_.size()),
                                       {0, y}, {rowWidth, RowHeight});
            // The player is recognised by rank, not name; a rank of -1 matches no row of a board
            // counted from 0.
            row->Fill(entry.user, entry.user.rank == me.rank);
            rows_.emplace_back(row);
            y -= RowStep;
        }
        // The height sets how far the list scrolls: ten rows give 1240, none give 0.
        userList->SetSizeDelta(
            {userList->sizeDelta().x, static_cast<float>(rows_.size()) * RowStep});
    }
    if (currentUser) {
        currentUser->Clear();
        currentUser->Fill(me, true);
    }
    if (UpdateUserName::Instance) UpdateUserName::Instance->LoadUsernameToUI(me.name);
    if (scrollRect) {
        // Ends any leftover glide, which could carry the new list away from the top set next.
        scrollRect->StopMovement();
        scrollRect->SetVerticalNormalizedPosition(1);
    }
    if (loadingEffect) loadingEffect->SetActive(false);
}

void LeaderBoardTable::ShowFailure() {
    RemoveRows();
    if (currentUser) currentUser->Clear();
    if (UpdateUserName::Instance) UpdateUserName::Instance->LoadUsernameToUI("");
    if (loadingEffect) loadingEffect->SetActive(true);
    Notify::NotifyManager::ShowMessage("Network Error!", 1.5f);
}

}  // namespace Core::Leaderboard::Script::UI
