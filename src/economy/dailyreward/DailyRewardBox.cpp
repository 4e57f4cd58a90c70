/*
 * Builds the box of one calendar day and switches it between its looks. Create lays out the
 * children first and then adds the component, whose Awake finds them by name and shows the plain
 * reward. The three Show methods go through Set, which writes all the flags at once, so a new look
 * leaves nothing of the one before. A child that is absent is skipped.
 */
#include "economy/dailyreward/DailyRewardBox.h"

#include <string>

#include "economy/reward/DynamicIRewardUI.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "utility/UiBuilder.h"

using namespace engine;
using Utility::UiBuilder;

namespace Core::DailyReward::Scripts::UI {

PONDLET_REGISTER_COMPONENT(DailyRewardBox)

namespace {
constexpr Vector2 kBoxSize{250, 400};
constexpr Color kGlow{1.0f, 0.85f, 0.35f, 0.9f};
constexpr Color kShade{0.02f, 0.08f, 0.1f, 0.55f};

// Reads the object's own flag, so a box in a closed dialog still reports its look.
bool Shown(const GameObject* g) {
    return g && g->activeSelf();
}
}  // namespace

DailyRewardBox* DailyRewardBox::Create(GameObject* parent, int day) {
    GameObject* box =
        UiBuilder::Rect(parent, "Day" + std::to_string(day), {0, 0.5f}, {0, 0}, kBoxSize)
            ->gameObject();
    // The glow sits behind the panel and shows round its edges.
    Image* glow =
        UiBuilder::Picture(box, "CurrentEffect", "Sprites/glow", {0.5f, 0.5f}, {0, 0}, {380, 520});
    // Stretched to its full 380 by 520, the glow reaches 65 units past the 250 wide box at each
    // side and 60 past its 400 height above and below.
    glow->preserveAspect = false;
    glow->SetColor(kGlow);
    // Swells and shrinks without end, 0.6 s each way.
    Tweens::Scale(glow->transform(), 1.06f, 0.6f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetUpdate(true)
        .SetTarget(glow->gameObject());
    GameObject* panel = UiBuilder::Stretch(box, "Panel")->gameObject();
    auto* back = panel->AddComponent<Image>();
    UiBuilder::Slice(back, "Sprites/panel");
    back->raycastTarget = false;
    UiBuilder::Label(box, "TextDay", {0.5f, 1}, {0, -46}, {230, 70}, 48,
                     "Day " + std::to_string(day));
    // Made before the lock and the check mark, so those are drawn over it.
    UiBuilder::Rect(box, "Reward", {0.5f, 0.5f}, {0, 0}, {150, 150})
        ->gameObject()
        ->AddComponent<Reward::DynamicIRewardUI>();
    UiBuilder::Label(box, "TextCanClaim", {0.5f, 0}, {0, 46}, {230, 60}, 40, "Today!");
    GameObject* locked = UiBuilder::Stretch(box, "LockedReward")->gameObject();
    auto* shade = locked->AddComponent<Image>();
    UiBuilder::Slice(shade, "Sprites/panel");
    shade->SetColor(kShade);
    shade->raycastTarget = false;
    UiBuilder::Picture(locked, "Lock", "Sprites/lock", {0.5f, 0.5f}, {0, -10}, {120, 120});
    GameObject* claimed = UiBuilder::Stretch(box, "Claimed")->gameObject();
    UiBuilder::Picture(claimed, "Check", "Sprites/icon_check", {1, 0}, {-50, 50}, {110, 110});
    return box->AddComponent<DailyRewardBox>();
}

void DailyRewardBox::Awake() {
    locked_ = gameObject()->Find("LockedReward");
    claimed_ = gameObject()->Find("Claimed");
    canClaim_ = gameObject()->Find("TextCanClaim");
    effect_ = gameObject()->Find("CurrentEffect");
    if (GameObject* g = gameObject()->Find("Reward"))
        reward_ = g->GetComponent<Reward::DynamicIRewardUI>();
    // Until the dialog sets a look, the reward shows without marks.
    Set(false, false, false, true);
}

void DailyRewardBox::Set(bool locked, bool claimed, bool claimNow, bool reward) {
    if (locked_) locked_->SetActive(locked);
    if (claimed_) claimed_->SetActive(claimed);
    if (canClaim_) canClaim_->SetActive(claimNow);
    if (effect_) effect_->SetActive(claimNow);
    if (reward_) reward_->gameObject()->SetActive(reward);
}

void DailyRewardBox::ShowClaimed() {
    Set(false, true, false, true);
}

void DailyRewardBox::ShowClaimNow() {
    Set(false, false, true, true);
}

// Hides the reward as well, so what a later day holds is not seen.
void DailyRewardBox::ShowLocked() {
    Set(true, false, false, false);
}

bool DailyRewardBox::lockedShown() const {
    return Shown(locked_);
}
bool DailyRewardBox::claimedShown() const {
    return Shown(claimed_);
}
bool DailyRewardBox::claimNowShown() const {
    // A box lacking either mark reports false.
    return Shown(canClaim_) && Shown(effect_);
}

}  // namespace Core::DailyReward::Scripts::UI
