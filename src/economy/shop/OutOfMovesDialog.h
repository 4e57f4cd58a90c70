#pragma once
// The offer shown when a level runs out of moves: buy more moves with coins, watch an ad for
// them, or give up into the loss menu. Paid moves go to the running level at once; nothing is
// added to the inventory.
#include "economy/dialogs/BaseDialog.h"

namespace engine {
class Text;
}
namespace Core::AdsManager {
class ButtonAds;
}

namespace Core::Shop {

class OutOfMovesDialog : public Common::BaseDialog {
  public:
    static inline OutOfMovesDialog* Instance = nullptr;
    /// The scene's offer, found under "CanvasGlobal" even before it first woke.
    static OutOfMovesDialog* Find();

    /// The level number, taken from the level controller when the dialog starts.
    int currentLevel = 0;

    /// Plays the pre-lose clip, refreshes the subtitle and the ad line, and opens.
    void Show();
    void Buy();
    void WatchAds();
    /// The close button: the level is lost.
    void Decline();

    AdsManager::ButtonAds* btnAds() const { return btnAds_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  protected:
    void BuildContent(engine::GameObject* panel) override;
    engine::Vector2 PanelSize() const override { return {900, 1080}; }

  private:
    void ContinueLevel();
    void RefreshAdLine();

    AdsManager::ButtonAds* btnAds_ = nullptr;
    engine::Text* subTitle_ = nullptr;
};

}  // namespace Core::Shop
