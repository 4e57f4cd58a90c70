/*
 * Builds the ad's canvas in code and runs its showing frame by frame. Open fills the fields from
 * the ad and the settings, builds the widgets and only then tells the ad that it has opened;
 * Update counts down until the close button appears. Each way out, by button, Escape or teardown,
 * goes by closed_, so the ad hears of the close once. The shared pointer held here keeps the ad
 * alive while it is on screen.
 */
#include "ads/HouseAdScreen.h"

#include <cmath>
#include <cstdio>

#include "ads/HouseAd.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "utility/UiBuilder.h"

using namespace engine;
using Utility::UiBuilder;

namespace Core::Platform::AdsBase::Scripts {

namespace {
constexpr Color kBackdrop{0.03f, 0.13f, 0.15f, 0.97f};
constexpr int kSortingOrder = 5000;  // over dialogs and notices
constexpr const char* kPosters[HouseAd::PosterCount] = {"Sprites/ad_poster_levels",
                                                        "Sprites/ad_poster_daily"};
}  // namespace

HouseAdScreen* HouseAdScreen::Open(std::shared_ptr<HouseAd> ad, const AdNetworkSettings& settings) {
    GameObject* root = GameObject::Create("HouseAd");
    GameObject::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingLayerName("UI");
    canvas->SetSortingOrder(kSortingOrder);
    auto* screen = root->AddComponent<HouseAdScreen>();
    screen->rewarded_ = ad->kind() == AdKind::Rewarded;
    screen->remaining_ =
        screen->rewarded_ ? settings.rewardedSeconds : settings.interstitialSeconds;
    screen->ad_ = std::move(ad);
    // The parameter is empty after the move above, so the ad is reached through the screen from
    // here on.
    screen->Build(screen->ad_->poster(), screen->rewarded_);
    screen->Refresh();
    Current = screen;
    screen->ad_->ScreenOpened();
    return screen;
}

void HouseAdScreen::Build(int poster, bool rewarded) {
    GameObject* root = gameObject();
    UiBuilder::Stretch(root, "Backdrop")->gameObject()->AddComponent<Image>()->SetColor(kBackdrop);
    Image* picture = UiBuilder::Picture(root, "Poster", kPosters[poster % HouseAd::PosterCount],
                                        {0.5f, 0.5f}, {0, -40}, {960, 1440});
    picture->raycastTarget = true;
    picture->gameObject()->AddComponent<Button>()->onClick.Subscribe([this] { Click(); });
    UiBuilder::Label(root, "Sponsor", {0.5f, 1}, {0, -90}, {700, 70}, 40,
                     rewarded ? "Watch to the end for your reward" : "A word from Pondlet");
    countdown_ = UiBuilder::Label(root, "Countdown", {1, 1}, {-120, -90}, {180, 110}, 60);
    close_ = UiBuilder::Rect(root, "BtnClose", {1, 1}, {-120, -90}, {120, 120})->gameObject();
    UiBuilder::Slice(close_->AddComponent<Image>(), "Sprites/button_grey");
    UiBuilder::Picture(close_, "Icon", "Sprites/icon_close", {0.5f, 0.5f}, {0, 0}, {84, 84});
    close_->AddComponent<Button>()->onClick.Subscribe([this] { Close(); });
    // It shares the corner with the countdown and stays hidden until that has run out.
    close_->SetActive(false);
}

void HouseAdScreen::Refresh() {
    if (!countdown_) return;
    // Rounded up: 4.2 s left reads 5, and 0.3 s still reads 1. Once closable the text is emptied,
    // which clears the corner for the close button.
    const int seconds = static_cast<int>(std::ceil(std::max(0.0f, remaining_)));
    countdown_->SetText(closable_ ? "" : std::to_string(seconds));
}

void HouseAdScreen::Update() {
    if (closed_) return;
    // Checked ahead of the countdown, so a frame that closes the ad cannot also earn the reward.
    if (Input::GetKeyDown(KeyCode::Escape)) {
        Close();
        return;
    }
    if (closable_) return;
    remaining_ -= Time::unscaledDeltaTime;
    if (remaining_ <= 0) {
        remaining_ = 0;
        closable_ = true;
        // Reached once, as closable_ ends the countdown. The reward is reported before the button
        // can be pressed, so it precedes the close event.
        if (rewarded_) ad_->ScreenWatchedToEnd();
        if (close_) close_->SetActive(true);
    }
    Refresh();
}

void HouseAdScreen::Click() {
    if (!closed_) ad_->ScreenClicked();
}

void HouseAdScreen::Close() {
    if (closed_) return;
    // Set before the report and the destruction, so OnDestroy does not report the close again.
    closed_ = true;
    ad_->ScreenClosed();
    GameObject::Destroy(gameObject());
}

void HouseAdScreen::OnDestroy() {
    // A newer screen may have taken Current over; it is then left in place.
    if (Current == this) Current = nullptr;
    // Torn down by a reset rather than closed: the network still hears of the close.
    if (!closed_ && ad_) {
        closed_ = true;
        ad_->ScreenClosed();
    }
}

}  // namespace Core::Platform::AdsBase::Scripts
