#pragma once
// The rating prompt: five stars and a rate button. Four or five stars open the store page in
// the browser; every close stores the stars chosen in this run (-1 for none).
//
// The store page comes from the remote tuning's RatingUrl only when it is an https: address;
// anything else (another scheme, a typo, an empty text) falls back to the built-in page, so a
// bad configuration can never send the player somewhere unsafe.
#include <string>
#include <vector>

#include "economy/dialogs/BaseDialog.h"

namespace Core::Common {

class SuggestRatingDialog : public BaseDialog {
  public:
    static inline SuggestRatingDialog* Instance = nullptr;

    /// Stars chosen in this run; -1 until one is chosen.
    int starPlayerRateThisGame = -1;

    /// Remembers `stars`, opens the store page for more than three, and closes.
    void Rate(int stars);
    void Hide() override;
    /// The page a rating opens: `configured` when it is an https: address, else the store page
    /// of the service settings.
    static std::string RatingAddress(const std::string& configured);
    const std::vector<engine::Button*>& starButtons() const { return stars_; }
    engine::Button* rateButton() const { return rate_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  protected:
    void BuildContent(engine::GameObject* panel) override;
    engine::Vector2 PanelSize() const override { return {900, 760}; }

  private:
    void ShowChosen(int stars);
    std::vector<engine::Button*> stars_;
    engine::Button* rate_ = nullptr;
};

}  // namespace Core::Common
