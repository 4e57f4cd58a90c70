/*
 * Drives a watch-ad button through three states: ready, waiting for the interval, and full for the
 * day. Awake finds or builds the ring and the text line, and must have run before OnEnable, since
 * the later steps use both without a check. OnEnable copies the policy values; from then on Update
 * works out the state from that copy and the clock, so a change in the record shows only after the
 * next enable. ShowState applies what differs between states, and ShowRemaining keeps the
 * countdown text current.
 */
#include "ads/AdsWaitingEffect.h"

#include <cstdio>

#include "ads/PlatformGoogleProxy.h"
#include "economy/storage/IAdsRemoteConfigData.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shared/LocalDateTime.h"
#include "utility/UiBuilder.h"

using namespace engine;
using Core::Platform::IPlatformBase::PlatformGoogleProxy;
using Core::Storage::Clock;
using Core::Storage::LocalDateTime;
using Utility::UiBuilder;

namespace Core::AdsManager {

PONDLET_REGISTER_COMPONENT(AdsWaitingEffect)

namespace {
constexpr Color kRing{1.0f, 1.0f, 1.0f, 0.9f};
}

void AdsWaitingEffect::Awake() {
    button_ = gameObject()->GetComponent<Button>();
    // Used when the button has no RectTransform. At this size the ring is 98 across and centred 77
    // from the left edge, and the waiting line gets 434 by 110 at offset (49, 6) with font size
    // 30.
    Vector2 size{560, 140};
    if (auto* rt = gameObject()->GetComponent<RectTransform>()) size = rt->sizeDelta();
    if (GameObject* g = gameObject()->Find("AdsWaiting")) wait_ = g->GetComponent<Image>();
    if (!wait_) {
        // A ring at the button's left end that empties clockwise as the wait runs out.
        const float d = size.y * 0.7f;
        wait_ = UiBuilder::Picture(gameObject(), "AdsWaiting", "Sprites/loading_ring", {0, 0.5f},
                                   {size.y * 0.55f, 0}, {d, d});
        wait_->type = Image::Type::Filled;
        wait_->fillMethod = Image::FillMethod::Radial360;
        wait_->fillOrigin = 2;
        wait_->SetColor(kRing);
    }
    wait_->gameObject()->SetActive(false);
    // While waiting the line runs from the ring's right to the button's end.
    waitLayout_ = {{size.y * 0.35f, 6},
                   {size.x - size.y * 0.9f, size.y - 30},
                   static_cast<int>(size.y * 0.22f)};
    if (GameObject* g = gameObject()->Find("Description")) description_ = g->GetComponent<Text>();
    if (description_) {
        auto* rt = description_->gameObject()->GetComponent<RectTransform>();
        // Kept so that Place can put the line back where the layout had it once the wait is over.
        readyLayout_ = {rt->anchoredPosition(), rt->sizeDelta(), description_->fontSize};
        return;
    }
    // Collected before the label below is created, so the face holds neither the ring nor the
    // effect's own line; otherwise hiding the face would hide the countdown as well.
    for (const auto& child : gameObject()->children())
        if (child.get() != wait_->gameObject()) face_.push_back(child.get());
    ownDescription_ = true;
    description_ = UiBuilder::Label(gameObject(), "Description", {0.5f, 0.5f}, waitLayout_.position,
                                    waitLayout_.size, waitLayout_.fontSize);
    description_->gameObject()->SetActive(false);
}

void AdsWaitingEffect::Place(const LineLayout& layout) {
    auto* rt = description_->gameObject()->GetComponent<RectTransform>();
    rt->SetAnchoredPosition(layout.position);
    rt->SetSizeDelta(layout.size);
    description_->fontSize = layout.fontSize;
}

void AdsWaitingEffect::OnEnable() {
    TakeSnapshot();
    // Makes the next ShowState apply everything even if the state equals the one from before the
    // button was disabled.
    shown_ = false;
    Refresh();
}

void AdsWaitingEffect::TakeSnapshot() {
    PlatformGoogleProxy* proxy = PlatformGoogleProxy::GoogleProxy.load();
    Storage::IAdsRemoteConfigData* record = proxy ? proxy->GetAdsRemoteConfigData() : nullptr;
    policy_ = record != nullptr;
    if (!record) return;
    delayMs_ = record->GetRewardDelayShowTime();
    maxPerDay_ = record->GetRewardMaxShowPerDay();
    shownToday_ = record->GetStrRewardShowPerDayCounter();
    // The zero date (never rewarded) and any unreadable text are long ago; a date before the
    // Unix epoch is placed no nearer.
    const auto last = LocalDateTime::ParseGeneral(record->GetStrRewardLastTimeView());
    rewardedLongAgo_ = !last || last->year < 1971;
    if (!rewardedLongAgo_) lastReward_ = last->ToTimePoint();
}

// Without a policy record the button stays ready, so there is nothing to follow over time.
void AdsWaitingEffect::Update() {
    if (policy_) Refresh();
}

void AdsWaitingEffect::Refresh() {
    if (!policy_) {
        ShowState(State::Ready);
        return;
    }
    // Tested before the interval: a used-up day reads as full even when the wait has long run out.
    if (shownToday_ >= maxPerDay_) {
        ShowState(State::Full);
        return;
    }
    // One millisecond over the delay is just enough to pass the strict comparison below, so a
    // reward from long ago never waits.
    const std::int64_t elapsed =
        rewardedLongAgo_
            ? delayMs_ + 1
            : std::chrono::duration_cast<std::chrono::milliseconds>(Clock::Now() - lastReward_)
                  .count();
    if (elapsed > delayMs_) {
        ShowState(State::Ready);
        return;
    }
    ShowState(State::Waiting);
    // With a delay of 240000 ms and 60000 elapsed the ring is 0.75 full and the text gets 180000
    // ms, shown as 3:00.
    wait_->SetFillAmount(1.0f - static_cast<float>(elapsed) / static_cast<float>(delayMs_));
    ShowRemaining(delayMs_ - elapsed);
}

void AdsWaitingEffect::ShowState(State state) {
    // Refresh arrives here on every update; only a change of state touches the objects.
    if (shown_ && state == state_) return;
    shown_ = true;
    state_ = state;
    // Forgets the second last written, because the text may be replaced here and the countdown
    // must then write its line anew.
    shownSeconds_ = -1;
    const bool waits = state != State::Ready;
    wait_->gameObject()->SetActive(waits);
    if (state == State::Full) {
        wait_->SetFillAmount(1.0f);
        description_->SetText("Full Ads today!");
    } else if (state == State::Ready && !ownDescription_) {
        description_->SetText(readyText_);
    }
    // An own line takes the place of the whole face, so one is shown exactly when the other is
    // hidden. A line from the layout stays visible and only moves.
    if (ownDescription_) {
        description_->gameObject()->SetActive(waits);
        for (GameObject* g : face_)
            g->SetActive(!waits);
    } else {
        Place(waits ? waitLayout_ : readyLayout_);
    }
    ApplyInteractable();
}

void AdsWaitingEffect::ShowRemaining(std::int64_t remainingMs) {
    // Minutes without hours and two-digit seconds, as the countdown runs: 4:00, 3:59 … 0:00.
    const std::int64_t seconds = remainingMs / 1000;
    // Rewrites the text at most once per second shown. Fractions are dropped: 239999 ms gives 239
    // seconds, hence 3:59.
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "The next ads after: %lld:%02lld",
                  static_cast<long long>(seconds / 60), static_cast<long long>(seconds % 60));
    description_->SetText(buffer);
}

void AdsWaitingEffect::SetReadyText(const std::string& text) {
    readyText_ = text;
    // Before Awake there is no line yet; the text is kept and ShowState writes it later. During a
    // wait the countdown stays in place for the same reason.
    if (state_ == State::Ready && !ownDescription_ && description_) description_->SetText(text);
}

void AdsWaitingEffect::SetOfferOpen(bool open) {
    offerOpen_ = open;
    ApplyInteractable();
}

void AdsWaitingEffect::ApplyInteractable() {
    // Both sides must agree, so an open offer cannot end a wait, and the end of a wait cannot open
    // a spent offer.
    if (button_) button_->SetInteractable(offerOpen_ && state_ == State::Ready);
}

}  // namespace Core::AdsManager
