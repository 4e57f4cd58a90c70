/*
 * Keeps the start count, the last log-in date and the rating answers, and hands the whole record
 * to DataManager for saving after each change.
 */
#include "economy/storage/Common.h"

#include "economy/storage/DataManager.h"
#include "shared/LocalDateTime.h"

namespace Core::Storage {

// A new record counts as logged in today, so the day check in DataManager::NewDayReset finds zero
// days passed and resets nothing.
Common::Common() : LastDateLoggedIn(LocalDateTime::Now().ToGeneralString()) {}

void Common::ShowSuggestRating() {
    IsShowSuggestRating = true;
    Save();
}
void Common::PlayerRateTheGame(int stars) {
    StarPlayerRateThisGame = stars;
    Save();
}
void Common::UpdateLastDateLoggedIn(const std::string& text) {
    LastDateLoggedIn = text;
    Save();
}
// Must follow the load, which would overwrite an earlier increment: a stored 4 becomes 5.
void Common::UpdateLaunched() {
    Launched += 1;
    Save();
}
void Common::SetIsShowBrokeTheGameDialog(bool shown) {
    IsShowBrokeTheGameDialog = shown;
    Save();
}

void Common::VisitFields(RecordFields& f) {
    f.Field("IsShowSuggestRating", IsShowSuggestRating);
    f.DateField("LastDateLoggedIn", LastDateLoggedIn);
    f.Field("Launched", Launched);
    f.Field("StarPlayerRateThisGame", StarPlayerRateThisGame);
    f.Field("IsShowBrokeTheGameDialog", IsShowBrokeTheGameDialog);
}

void Common::Save() const {
    DataManager::Save(*this);
}

}  // namespace Core::Storage
