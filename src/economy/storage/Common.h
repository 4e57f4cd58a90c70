#pragma once
// Start-up count, last log-in day and the rating state.
#include <string>

#include "economy/storage/RecordFields.h"

namespace Core::Storage {

class Common {
  public:
    static constexpr const char* ClassName = "Common";

    Common();

    bool IsShowSuggestRating = false;  ///< the rating prompt has been shown
    std::string LastDateLoggedIn;      ///< date-time; the moment of construction by default
    int Launched = 0;                  ///< number of starts
    int StarPlayerRateThisGame = -1;   ///< stars the player gave; -1 = never rated
    bool IsShowBrokeTheGameDialog = false;

    void ShowSuggestRating();
    void PlayerRateTheGame(int stars);
    void UpdateLastDateLoggedIn(const std::string& text);
    void UpdateLaunched();
    void SetIsShowBrokeTheGameDialog(bool shown);

    void VisitFields(RecordFields& f);

  private:
    void Save() const;
};

}  // namespace Core::Storage
