/*
 * Works through the map's reward dialogs one tap at a time, using the tap function it is given.
 * Drive runs once a frame and tries the calendar, then the spinner, then the button that opens the
 * spinner, stopping at the first that takes the frame. Both dialogs share frames_, which goes back
 * to zero after each tap in them and whenever neither is in view. A tap on claim or spin raises a
 * flag, and the reward is counted on a later frame, once the game shows it took effect.
 */
#include "app/BotRewards.h"

#include "economy/currency/LoadedRecords.h"
#include "economy/dailyreward/DailyRewardDialog.h"
#include "economy/spinner/SpinnerDialog.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using Core::DailyReward::Scripts::UI::DailyRewardDialog;
using Core::Spinner::Scripts::UI::SpinnerDialog;

namespace {

/// The middle of an interface object on the screen, when it is there to be tapped.
bool Centre(const GameObject* g, Vector2& at) {
    auto* rect = g && g->activeInHierarchy() ? g->GetComponent<RectTransform>() : nullptr;
    if (!rect) return false;
    Vector3 c[4];
    rect->GetWorldCorners(c);
    // Overlay canvases are laid out in screen pixels.
    at = {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    return true;
}

bool Tappable(const Button* button, Vector2& at) {
    return button && button->interactable() && Centre(button->gameObject(), at);
}

}  // namespace

bool BotRewards::Drive(const Tap& tap) {
    if (DriveCalendar(tap) || DriveSpinner(tap)) return true;
    frames_ = 0;
    // The calendar opens by itself; the spinner waits for a tap on its button.
    auto* records = Core::Currency::LoadedRecords();
    // spinnerTaps_ is not set back, so the limit covers the object's whole life, not one visit to
    // the map.
    if (!records || records->Spinner.FreeSpinCounter <= 0 || spinnerTaps_ >= kMaxSpinnerTaps)
        return false;
    Vector2 at;
    if (!Centre(GameObject::FindByName("SpinnerButton"), at)) return false;
    tap(at);
    ++spinnerTaps_;
    return true;
}

bool BotRewards::DriveCalendar(const Tap& tap) {
    DailyRewardDialog* calendar = DailyRewardDialog::Find();
    if (!calendar || !calendar->gameObject()->activeInHierarchy()) return false;
    // The flag keeps out a claim made before the bot tapped, and clearing it stops the same claim
    // from being counted every frame.
    if (claimTapped_ && DailyRewardDialog::ClaimedToday()) {
        ++dailyClaims_;
        claimTapped_ = false;
    }
    // Frames count only once the dialog is open. The first 29 just hold the map, and the 30th goes
    // on to tap.
    if (!calendar->IsOpen() || ++frames_ < kDialogFrames) return true;
    Vector2 at;
    if (Tappable(calendar->btnClaim(), at)) {
        claimTapped_ = true;
    } else if (!Tappable(calendar->btnClose(), at)) {
        return true;
    }
    tap(at);
    frames_ = 0;
    return true;
}

bool BotRewards::DriveSpinner(const Tap& tap) {
    SpinnerDialog* spinner = SpinnerDialog::Find();
    if (!spinner || !spinner->gameObject()->activeInHierarchy()) return false;
    if (spinTapped_ && spinner->spinning()) {
        ++spins_;
        spinTapped_ = false;
    }
    // A turning wheel does not add to the wait.
    if (!spinner->IsOpen() || spinner->spinning() || ++frames_ < kDialogFrames) return true;
    Vector2 at;
    // If the flag is still up here, the last tap started no spin, so the bot closes the dialog
    // instead of pressing again.
    if (!spinTapped_ && Tappable(spinner->btnSpin(), at)) {
        spinTapped_ = true;
    } else if (Tappable(spinner->btnClose(), at)) {
        spinTapped_ = false;
    } else {
        return true;
    }
    tap(at);
    frames_ = 0;
    return true;
}
