#pragma once
// The pop-up that announces what was won: one tile per reward, a chime at 0.3 s, coins and
// hearts flying to the wallet at 0.8 s, and at 2.3 s the caller's callback and the close. It only
// shows: whoever pays has paid already (or pays in the callback). The waits run on real time, so
// the pop-up also closes over a paused game.
//
// A showing asked for while one is on screen waits its turn; each showing's callback runs exactly
// once, when that showing closes.
#include <deque>
#include <functional>
#include <vector>

#include "economy/dialogs/BaseDialog.h"
#include "economy/reward/RewardDetail.h"

namespace engine {
class GameObject;
}

namespace Core::Reward {

class RewardItemUI;

class RewardClaimedDialog : public Core::Common::BaseDialog {
  public:
    /// The scene's pop-up; the last created wins.
    static inline RewardClaimedDialog* Instance = nullptr;
    /// Instance, or the one under "CanvasGlobal" that has not woken yet.
    static RewardClaimedDialog* Find();
    /// Shows `reward` on the scene's pop-up with `onClosed` as its callback; a scene without the
    /// pop-up runs `onClosed` at once, so the screen still catches up with what was paid.
    static void Announce(const RewardDetail& reward, Callback onClosed);

    /// What the showing on screen shows, and its tiles.
    std::vector<RewardDetail> rewardList;
    std::vector<RewardItemUI*> rewardItemUIList;

    void Show(std::vector<RewardDetail> rewards, Callback callback = {});
    void Show(const RewardDetail& reward, Callback callback = {});
    void Hide() override;

    /// Showings not yet on screen.
    int Pending() const { return static_cast<int>(pending_.size()); }

    void Awake() override;
    void OnDestroy() override;

  protected:
    void BuildContent(engine::GameObject* panel) override;
    void OnOpened() override;
    engine::Vector2 PanelSize() const override { return {960, 820}; }

  private:
    void CreateTiles();
    void PlayClaimEffect();
    void AnimateTiles();
    void Finish();
    /// Runs `action` after `seconds` of real time, only while the same showing is on screen.
    void After(float seconds, void (RewardClaimedDialog::*action)());

    std::deque<std::vector<RewardDetail>> pending_;
    engine::GameObject* container_ = nullptr;
    int showing_ = 0;  ///< counts showings, so a wait of an earlier one does nothing
};

}  // namespace Core::Reward
