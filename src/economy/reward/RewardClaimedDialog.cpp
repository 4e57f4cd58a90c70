/*
 * Queues lists of rewards and plays each as one timed showing. Show stores the list in pending_
 * and hands the callback to BaseDialog; when the dialog opens, OnOpened takes the oldest list,
 * builds its tiles and starts three waits: for the sound, the flight and the finish. Finish calls
 * Hide, which ends the showing. showing_ changes at opening and at closing, so a wait left over
 * from an earlier showing finds another number and does nothing.
 */
#include "economy/reward/RewardClaimedDialog.h"

#include <utility>

#include "economy/config/SystemConfig.h"
#include "economy/reward/RewardItemUI.h"
#include "economy/reward/RewardManager.h"
#include "economy/vibration/VibrationManager.h"
#include "economy/vibration/VibrationTypes.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "shared/SoundBase.h"
#include "utility/SceneInstance.h"
#include "utility/UiBuilder.h"

using namespace engine;
using Core::Config::SystemConfig;
using Utility::UiBuilder;

namespace Core::Reward {

PONDLET_REGISTER_COMPONENT(RewardClaimedDialog)

RewardClaimedDialog* RewardClaimedDialog::Find() {
    if (Instance) return Instance;
    GameObject* global = GameObject::FindIncludingInactive("CanvasGlobal");
    GameObject* g = global ? global->Find("RewardClaimedDialog") : nullptr;
    return g ? g->GetComponent<RewardClaimedDialog>() : nullptr;
}

// An empty onClosed is allowed on both paths.
void RewardClaimedDialog::Announce(const RewardDetail& reward, Callback onClosed) {
    if (RewardClaimedDialog* popup = Find()) {
        popup->Show(reward, std::move(onClosed));
        return;
    }
    if (onClosed) onClosed();
}

void RewardClaimedDialog::Awake() {
    BaseDialog::Awake();
    Utility::SceneInstance::Claim(Instance, this);
    // The last part of the path must match the name BuildContent gives the list; if nothing is
    // found, showings run without tiles.
    container_ = gameObject()->Find("Image/RewardList");
}

void RewardClaimedDialog::OnDestroy() {
    Utility::SceneInstance::Release(Instance, this);
}

void RewardClaimedDialog::BuildContent(GameObject* panel) {
    // No close button: the pop-up closes by itself.
    UiBuilder::Label(panel, "Title", {0.5f, 1}, {0, -110}, {800, 120}, 84, "You got");
    UiBuilder::Rect(panel, "RewardList", {0.5f, 0.5f}, {0, -40}, {880, 560});
}

void RewardClaimedDialog::Show(std::vector<RewardDetail> rewards, Callback callback) {
    // Queued before the base Show, since that may open at once and OnOpened would then find
    // nothing.
    pending_.push_back(std::move(rewards));
    // Opens now (OnOpened takes the rewards) or when the showings before it have closed.
    BaseDialog::Show(std::move(callback));
}

void RewardClaimedDialog::Show(const RewardDetail& reward, Callback callback) {
    Show(std::vector<RewardDetail>{reward}, std::move(callback));
}

void RewardClaimedDialog::OnOpened() {
    // An opening with nothing queued starts no waits and leaves the tiles as they are.
    if (pending_.empty()) return;
    rewardList = std::move(pending_.front());
    pending_.pop_front();
    // Raised before the waits start, because After copies the number.
    ++showing_;
    CreateTiles();
    After(SystemConfig::ClaimRewardEffectSoundDelayTime, &RewardClaimedDialog::PlayClaimEffect);
    After(SystemConfig::ClaimRewardEffectCoinsMovedDelayTime, &RewardClaimedDialog::AnimateTiles);
    After(SystemConfig::ClaimRewardEffectDelayTime, &RewardClaimedDialog::Finish);
}

void RewardClaimedDialog::After(float seconds, void (RewardClaimedDialog::*action)()) {
    // Tied to the tile container, not to the dialog object: the frame's own open and close
    // motions kill the tweens of that one.
    Ref<RewardClaimedDialog> self = this;
    // If showing 1 closes early, Hide makes showing_ 2 and the next opening makes it 3, so a wait
    // that holds 1 is dropped. The Ref covers a dialog destroyed in the meantime.
    const int showing = showing_;
    Tweens::DelayedCall(seconds,
                        [self, showing, action] {
                            if (self && self->showing_ == showing && self->IsOpen())
                                ((*self.get()).*action)();
                        })
        .SetUpdate(true)
        .SetTarget(container_ ? container_ : gameObject());
}

void RewardClaimedDialog::CreateTiles() {
    // The tiles of the last showing stay until this point. They go before the container check, so
    // the list never keeps pointers to destroyed tiles.
    for (RewardItemUI* tile : rewardItemUIList)
        GameObject::Destroy(tile->gameObject());
    rewardItemUIList.clear();
    if (!container_) return;
    const int n = static_cast<int>(rewardList.size());
    for (int i = 0; i < n; ++i) {
        RewardItemUI* tile = RewardItemUI::Create(container_);
        auto* rt = tile->GetComponent<RectTransform>();
        // Spreads the tiles evenly round the centre: one tile gives factor 0, two give -0.5 and
        // 0.5. With xMin at -320 these become x = 160 and -160, so the first reward stands on the
        // right.
        const float x =
            (static_cast<float>(i) - static_cast<float>(n) / 2 + 0.5f) * rt->rect().xMin();
        rt->SetAnchoredPosition({x, 0});
        tile->transform().SetLocalScale(Vector3::one());
        tile->Fill(rewardList[static_cast<size_t>(i)]);
        rewardItemUIList.push_back(tile);
    }
}

void RewardClaimedDialog::PlayClaimEffect() {
    if (SoundBase::Instance) SoundBase::Instance->PlaySound(SoundBase::Instance->claimReward);
    Vibration::VibrationManager::RunHaptic(Vibration::VibrationTypes::ClaimReward);
}

void RewardClaimedDialog::AnimateTiles() {
    // Stops at the shorter list: without a container there are rewards but no tiles.
    for (size_t i = 0; i < rewardList.size() && i < rewardItemUIList.size(); ++i) {
        // Currency is recognised by category, hearts by name; other rewards stay in place on their
        // tile.
        if (rewardList[i].Category() == RewardManager::CatCurrency)
            rewardItemUIList[i]->RunCoinAnimation();
        else if (rewardList[i].Name() == "Heart")
            rewardItemUIList[i]->RunHeartAnimation();
    }
}

// Closes through Hide, so the timed close ends the showing in the same way as any other call to
// Hide.
void RewardClaimedDialog::Finish() {
    if (SoundBase::Instance) SoundBase::Instance->PlaySound(SoundBase::Instance->claimRewardDone);
    Hide();
}

void RewardClaimedDialog::Hide() {
    // A call while closed must not reach the base or move showing_ on.
    if (!IsOpen()) return;
    // The waits of this showing end here, however it was closed.
    ++showing_;
    BaseDialog::Hide();
}

}  // namespace Core::Reward
