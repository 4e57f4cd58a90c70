#pragma once
// The one component of every full-screen menu (pre-level, pause, settings, win, loss, the pay-to-
// continue offer, out of hearts, the two confirmations, the tutorial). Its operations are bound to
// the menu's buttons; which branch an operation takes is decided by the name of the menu object.
// Each showing opens with a short motion (the panel "Image" grows in from 0.8); OnFinished runs
// when it ends. When the scene lays out no panel, the menu builds its own (MenuLayout).
//
// Menus enter Pause or Playing only in level scenes: on the map there is no play to stop.
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "session/BoostType.h"
#include "session/GameState.h"

namespace engine {
class AudioClip;
class Button;
}  // namespace engine

class AnimationManager : public engine::Component {
  public:
    /// Coins the pay-to-continue offer costs.
    static constexpr int kPreGameOverPrice = 12;
    /// Coins a full refill of hearts costs on the out-of-hearts menu.
    static constexpr int kRefillPrice = 100;

    /// Set when the player chose to replay after losing; no defeat interstitial then.
    bool keepGaming = false;
    bool PlayOnEnable = true;

    void OnFinished();
    void CloseMenu();
    void Play();
    void Next();
    void Again();
    void BackToMap();
    void GoOnFailed();
    void BuyFailed();
    void BuyLife(engine::Button* button);
    void BuyBoost(BoostType boostType, int price, int count);
    void BuyGems();
    void BuyLifeShop();
    void Info();
    void ShowInfo();
    void ShowGameOver();
    void PlayTutorial();
    void PlaySoundButton(const std::shared_ptr<engine::AudioClip>& clip);
    void SoundOff();
    void MusicOff();
    void HapticOff();
    void ChangeGameState(GameState state);
    void GiveUp();
    void Buy();

    /// Asks for an interstitial at `placement`; `onFinished` runs whether one was shown or not.
    /// There is no ad network yet, so the request completes at once.
    static void ShowInterstitialAds(const std::function<void()>& onFinished,
                                    const std::string& placement);
    /// Shows a direct child of "CanvasGlobal"; false when it does not exist.
    static bool ShowGlobal(const std::string& name);
    /// Plays the click clip.
    static void Click();
    /// Closes the menu or dialog shown last under "CanvasGlobal", else an open dialog under the
    /// map's "Ecosystem"; false when none is open.
    static bool CloseTopMenu();

    void Awake() override;
    void OnEnable() override;
    void Serialize(engine::Fields& f) override;

  private:
    void RefreshSwitches();
    void Hide();
    bool Named(const char* name) const;
};
