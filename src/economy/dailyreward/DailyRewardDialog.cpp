/*
 * Runs the login calendar: lays it out, shows which days are claimed, due or locked, and pays
 * today's reward once or, after an ad, twice. The static helpers turn the saved counters into
 * values that are in range even before the records load. Start fills the boxes and draws the first
 * state; opening and claiming redraw it through UpdateUI. Both claim paths keep one order: check
 * the records, mark the day claimed, look up the reward, pay it, flush the save and only then show
 * the popup.
 */
#include "economy/dailyreward/DailyRewardDialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/ButtonAds.h"
#include "economy/currency/LoadedRecords.h"
#include "economy/dailyreward/DailyBreakPoint.h"
#include "economy/dailyreward/DailyRewardBox.h"
#include "economy/reward/DynamicIRewardUI.h"
#include "economy/reward/RewardClaimedDialog.h"
#include "economy/reward/RewardList.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "shared/SoundBase.h"
#include "utility/SceneInstance.h"
#include "utility/UiBuilder.h"

using namespace engine;
using Ads = Core::AdsManager::AdsManager;
using Core::AdsManager::ButtonAds;
using Core::Reward::RewardDetail;
using Core::Reward::RewardList;
using Utility::UiBuilder;

namespace Core::DailyReward::Scripts::UI {

PONDLET_REGISTER_COMPONENT(DailyRewardDialog)

namespace {
constexpr float kTweenTime = 0.5f;
constexpr float kRewardSize = 150.0f;
constexpr float kViewWidth = 830.0f;
constexpr float kContentHeight = 560.0f;
// Boxes are centred at y 50 and 400 high, so they end at -150; the 84 unit points on the bar span
// -183 to -267 and stay inside the lower edge at -280.
constexpr float kBarY = -225.0f;

void Click() {
    if (SoundBase::Instance) SoundBase::Instance->PlaySound(SoundBase::Instance->click);
}
}  // namespace

DailyRewardDialog* DailyRewardDialog::Find() {
    // Instance is set in Awake; a dialog that has not woken yet is reached by name, inactive ones
    // included.
    if (Instance) return Instance;
    GameObject* eco = GameObject::FindIncludingInactive("Ecosystem");
    GameObject* g = eco ? eco->Find("DailyRewardDialog") : nullptr;
    return g ? g->GetComponent<DailyRewardDialog>() : nullptr;
}

// Counts from 1. A value out of range falls back to day 1 and is not clamped to the nearest end.
int DailyRewardDialog::CurrentDay() {
    Storage::DataManager* records = Currency::LoadedRecords();
    const int day = records ? records->DailyReward.CurrentDayCounterInRound : 1;
    return day >= 1 && day <= kDays ? day : 1;
}

int DailyRewardDialog::ClaimedInRound() {
    Storage::DataManager* records = Currency::LoadedRecords();
    const int claimed = records ? records->DailyReward.ClaimedCounterInRound : 0;
    return claimed >= 0 && claimed <= kDays ? claimed : 0;
}

// Turns the count into a 0-based index into the reward list: 3 claimed gives 2, and a count of 0
// is held at 0. Callers read it after the claim is recorded.
int DailyRewardDialog::ClaimIndex() {
    Storage::DataManager* records = Currency::LoadedRecords();
    const int claimed = records ? records->DailyReward.ClaimedCounterInRound : 1;
    return std::clamp(claimed - 1, 0, kDays - 1);
}

// False before the load, so the claim paths test the records themselves as well.
bool DailyRewardDialog::ClaimedToday() {
    Storage::DataManager* records = Currency::LoadedRecords();
    return records && records->DailyReward.IsClaimToDay;
}

void DailyRewardDialog::Awake() {
    BaseDialog::Awake();
    Utility::SceneInstance::Claim(Instance, this);
    // These paths end in the names given in BuildContent; renaming one side alone leaves the
    // pointer null.
    if (GameObject* g = gameObject()->Find("Image/BtnClaim")) claim_ = g->GetComponent<Button>();
    if (GameObject* g = gameObject()->Find("Image/BtnClaimDouble"))
        claimDouble_ = g->GetComponent<ButtonAds>();
    if (GameObject* g = gameObject()->Find("Image/TxtCurrentDay"))
        currentDay_ = g->GetComponent<Text>();
    claimedText_ = gameObject()->Find("Image/TxtRewardClaimed");
    progress_ = gameObject()->GetComponentInChildren<Slider>(true);
    scroll_ = gameObject()->GetComponentInChildren<ScrollRect>(true);
    // Slots follow the order in which the children are found, so slot 0 has to be day 1;
    // BuildCalendar creates them in that order. Slots without a child stay null.
    std::vector<DailyRewardBox*> boxes =
        gameObject()->GetComponentsInChildren<DailyRewardBox>(true);
    std::vector<DailyBreakPoint*> points =
        gameObject()->GetComponentsInChildren<DailyBreakPoint>(true);
    for (size_t i = 0; i < boxes_.size(); ++i) {
        boxes_[i] = i < boxes.size() ? boxes[i] : nullptr;
        points_[i] = i < points.size() ? points[i] : nullptr;
    }
}

void DailyRewardDialog::OnDestroy() {
    Utility::SceneInstance::Release(Instance, this);
}

void DailyRewardDialog::BuildContent(GameObject* panel) {
    BaseDialog::BuildContent(panel);
    UiBuilder::Label(panel, "Title", {0.5f, 1}, {0, -110}, {760, 120}, 84, "Daily Reward");
    UiBuilder::Label(panel, "TxtCurrentDay", {0.5f, 1}, {0, -215}, {760, 80}, 52, "");
    BuildCalendar(panel);
    MakeButton(panel, "BtnClaim", "Sprites/button_green", "Claim", {0.5f, 0}, {-215, 150},
               {380, 150});
    Button* twice = MakeButton(panel, "BtnClaimDouble", "Sprites/button_orange", "", {0.5f, 0},
                               {215, 150}, {380, 150});
    UiBuilder::Picture(twice->gameObject(), "AdIcon", "Sprites/icon_shop", {0, 0.5f}, {70, 4},
                       {90, 90});
    UiBuilder::Label(twice->gameObject(), "Text", {0.5f, 0.5f}, {40, 6}, {260, 110}, 60, "x2");
    twice->gameObject()->AddComponent<ButtonAds>();
    // Takes the row of the two buttons, which UpdateUI hides once today is claimed.
    UiBuilder::Label(panel, "TxtRewardClaimed", {0.5f, 0}, {0, 150}, {820, 100}, 56,
                     "Come back tomorrow!");
}

void DailyRewardDialog::BuildCalendar(GameObject* panel) {
    GameObject* view =
        UiBuilder::Rect(panel, "ScrollView", {0.5f, 0.5f}, {0, 40}, {kViewWidth, kContentHeight})
            ->gameObject();
    GameObject* viewport = UiBuilder::Stretch(view, "Viewport")->gameObject();
    viewport->AddComponent<RectMask2D>();
    // Transparent, so that a drag anywhere in the view scrolls it.
    viewport->AddComponent<Image>()->SetColor({1, 1, 1, 0});
    auto* content = UiBuilder::Rect(viewport, "Content", {0, 0.5f}, {0, 0},
                                    {kDayWidth * kDays, kContentHeight});
    // With pivot and anchor both on the left edge, position 0 puts day 1 at the left of the view.
    content->SetPivot({0, 0.5f});
    content->SetAnchoredPosition({0, 0});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->viewport = viewport->GetComponent<RectTransform>();
    scroll->horizontal = true;
    scroll->vertical = false;
    GameObject* c = content->gameObject();
    // Centres lie at a half width plus whole widths: day 3 is 2.5 widths from the left.
    const float first = kDayWidth / 2;
    for (int day = 1; day <= kDays; ++day) {
        DailyRewardBox* box = DailyRewardBox::Create(c, day);
        box->GetComponent<RectTransform>()->SetAnchoredPosition(
            {first + kDayWidth * static_cast<float>(day - 1), 50});
    }
    // The bar runs from the first day's centre to the last one's, a point on each.
    const float length = kDayWidth * (kDays - 1);
    auto* bar = UiBuilder::Rect(c, "Progress", {0, 0.5f}, {0, kBarY}, {length, 26});
    bar->SetPivot({0, 0.5f});
    bar->SetAnchoredPosition({first, kBarY});
    auto* track = bar->gameObject()->AddComponent<Image>();
    UiBuilder::Slice(track, "Sprites/bar_normal");
    track->raycastTarget = false;
    GameObject* fill = UiBuilder::Stretch(bar->gameObject(), "Fill")->gameObject();
    auto* fillImage = fill->AddComponent<Image>();
    fillImage->SetSprite(Sprite::Load("Sprites/star_bar_fill"));
    fillImage->raycastTarget = false;
    auto* slider = bar->gameObject()->AddComponent<Slider>();
    slider->minValue = 0;
    // The fill covers the gaps between days, one fewer than the days: value day - 1 ends it on
    // that day's point.
    slider->maxValue = kDays - 1;
    slider->interactable = false;
    slider->fillRect = fill->GetComponent<RectTransform>();
    for (int day = 1; day <= kDays; ++day) {
        DailyBreakPoint* point = DailyBreakPoint::Create(c, day);
        point->GetComponent<RectTransform>()->SetAnchoredPosition(
            {first + kDayWidth * static_cast<float>(day - 1), kBarY});
    }
}

void DailyRewardDialog::Start() {
    BaseDialog::Start();
    if (claim_) claim_->onClick.Subscribe([this] { Claim(); });
    if (claimDouble_) claimDouble_->InitEvent([this] { ClaimDouble(); });
    const RewardList& list = RewardList::getInstance();
    for (int i = 0; i < kDays; ++i)
        if (DailyRewardBox* b = boxes_[static_cast<size_t>(i)]; b && b->reward())
            if (auto reward = RewardList::At(list.DailyLoginRewards, i))
                b->reward()->UpdateUI(*reward, kRewardSize);
    // OnOpened does nothing before this point, as the first drawing is done here, once the rewards
    // are in place.
    started_ = true;
    UpdateUI();
}

void DailyRewardDialog::OnOpened() {
    if (started_) UpdateUI();
}

// With 2 days claimed and day 3 still due, points 1 to 3 are reached, boxes 1 and 2 show as
// claimed, box 3 as the one to claim and later ones as locked.
void DailyRewardDialog::UpdateUI() {
    const int day = CurrentDay();
    const int claimed = ClaimedInRound();
    const bool today = ClaimedToday();
    if (btnClose()) btnClose()->gameObject()->SetActive(today);
    if (currentDay_) currentDay_->SetText("Current Day: " + std::to_string(day));
    for (int a = 0; a < kDays; ++a) {
        // claimed + 1 counts the day now waiting; once it is claimed too, the cap at day keeps
        // tomorrow's point at rest.
        if (DailyBreakPoint* p = points_[static_cast<size_t>(a)];
            p && a < std::min(claimed + 1, day))
            p->SetReached();
        DailyRewardBox* b = boxes_[static_cast<size_t>(a)];
        if (!b) continue;
        if (a < claimed)
            b->ShowClaimed();
        else if (a == day - 1 && !today)
            b->ShowClaimNow();
        else if (a >= day)
            b->ShowLocked();
        // A day missed between the claimed ones and today keeps the look it has.
    }
    if (Slider* s = progress_) {
        // Moves the value without raising change events; day 1 is an empty bar and the last day a
        // full one.
        Tweens::To([s] { return s->value(); }, [s](float v) { s->SetValueWithoutNotify(v); },
                   static_cast<float>(day - 1), kTweenTime)
            .SetUpdate(true)
            .SetTarget(s->gameObject());
    }
    if (ScrollRect* view = scroll_) {
        // day * kDayWidth is the right edge of the day's box. While that is 540 or less the view
        // rests at its left end, and the clamp also stops it at the right end.
        const float to = std::clamp((day * kDayWidth - 540.0f) / kScrollRange, 0.0f, 1.0f);
        Tweens::To([view] { return view->horizontalNormalizedPosition(); },
                   [view](float x) { view->SetHorizontalNormalizedPosition(x); }, to, kTweenTime)
            .SetUpdate(true)
            .SetTarget(view->gameObject());
    }
    if (claim_) claim_->gameObject()->SetActive(!today);
    if (claimDouble_) claimDouble_->SetActive(!today);
    if (claimedText_) claimedText_->SetActive(claimed == day);
}

void DailyRewardDialog::ShowReward(const RewardDetail& reward) {
    Reward::RewardClaimedDialog* popup = Reward::RewardClaimedDialog::Find();
    if (!popup) return;
    // The reward is copied into the callback, which can outlive the caller's own. The counter is
    // refreshed there, after the payment has been stored.
    popup->Show(reward, [reward] { reward.UpdateComponentUIRelate(); });
}

void DailyRewardDialog::Claim() {
    Storage::DataManager* records = Currency::LoadedRecordsFor("a daily reward claim");
    if (!records || records->DailyReward.IsClaimToDay) return;
    Click();
    // Recorded before the lookup below, because ClaimIndex works from the counter as it stands
    // after the claim.
    records->DailyReward.ClaimReward();
    UpdateUI();
    Ads::SetEventLog("btn_daily_claim");
    auto reward = RewardList::At(RewardList::getInstance().DailyLoginRewards, ClaimIndex());
    if (!reward) return;
    reward->Claim();
    // The claim and what it paid reach the disk together.
    records->FlushPendingSaves();
    ShowReward(*reward);
}

void DailyRewardDialog::ClaimDouble() {
    Click();
    Ads::SetEventLog("btn_daily_claim_x2");
    if (!claimDouble_ || ClaimedToday()) return;
    // The dialog may be gone by the time the ad ends, so the callback holds a Ref and tests it
    // before use.
    Ref<DailyRewardDialog> self = this;
    claimDouble_->PlayAds(
        [self] {
            // Claimed, paid and stored as the reward arrives, whatever the screen does next.
            Storage::DataManager* records = Currency::LoadedRecordsFor("a doubled daily reward");
            // Asked again, since today's reward may have been claimed while the ad was running.
            if (!records || records->DailyReward.IsClaimToDay) return;
            records->DailyReward.ClaimReward();
            if (self) self->UpdateUI();
            auto reward = RewardList::At(RewardList::getInstance().DailyLoginRewards, ClaimIndex());
            if (!reward) return;
            reward->Claim(2);
            records->FlushPendingSaves();
            // Needs no dialog, so the popup can appear even after this one is destroyed.
            ShowReward(*reward);
        },
        "ads_rewarded_daily");
}

}  // namespace Core::DailyReward::Scripts::UI
