/*
 * Answers the pop sequence and the no-match check by reading and changing the level session, and
 * keeps hardly any state of its own. The score goes into a static total, while the game state, the
 * touch lock and the dragged chain are reached through the LevelManager given at construction. The
 * hammer button is the exception: it is held in a static reference, and together with the player's
 * means it decides whether a stuck board can be offered a hammer.
 */
#include "session/BoardSession.h"

#include "ads/AdsManager.h"

#include "board/SelectionManager.h"
#include "board/TouchBlocker.h"
#include "economy/inventory/InventoryManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "session/LevelManager.h"
#include "session/LevelResults.h"
#include "shared/SoundBase.h"

using namespace engine;

Ref<GameObject> BoardSession::hammerIcon_;

namespace {
// The reference belongs to no single session, so it is cleared by the reset hook.
const ResetHook kReset{[] { BoardSession::RegisterHammerIcon(nullptr); }};
}  // namespace

BoardSession::BoardSession(LevelManager& session)
    : session_(session), popSequence_(*this, session.gratzWords), reshuffle_(*this) {}

DraggedChain* BoardSession::draggedChain() {
    auto* selection = session_.GetComponent<SelectionManager>();
    return selection ? &selection->chain() : nullptr;
}

const DraggedChain* BoardSession::draggedChain() const {
    const auto* selection = session_.GetComponent<SelectionManager>();
    return selection ? &selection->chain() : nullptr;
}

void BoardSession::RegisterHammerIcon(GameObject* icon) {
    hammerIcon_ = icon;
}

void BoardSession::AddScore(int total) {
    LevelManager::Score += total;
}

void BoardSession::ShowScore(int total, Vector3 at) {
    session_.PopupScore(total, at);
}

bool BoardSession::ShowsPraise() const {
    return session_.gameStatus() == GameState::Playing;
}

void BoardSession::ReleaseTouches() {
    if (session_.touchBlocker) session_.touchBlocker->SetBlocked(false);
}

void BoardSession::EndMove() {
    LevelManager::OnNextMove.Invoke();
}

bool BoardSession::IsPlaying() const {
    return session_.gameStatus() == GameState::Playing;
}

bool BoardSession::OfferHammer() {
    if (!HammerOnOffer()) return false;
    session_.HighlightBoostIcons(BoostType::Hammer);
    return true;
}

void BoardSession::EnterRegen() {
    session_.SetGameStatus(GameState::RegenLevel);
    if (SoundBase::Instance) SoundBase::Instance->PlaySound(SoundBase::Instance->noMatch);
}

// Only a session still in RegenLevel returns to Playing; a state set in the meantime, such as a
// loss, is kept.
void BoardSession::LeaveRegen() {
    if (session_.gameStatus() == GameState::RegenLevel) session_.SetGameStatus(GameState::Playing);
}

bool BoardSession::HammerOnOffer() const {
    // A button hidden along with its panel counts as no button, since activeInHierarchy looks at
    // the parents too.
    if (!hammerIcon_ || !hammerIcon_->activeInHierarchy()) return false;
    // An ad counts only while it can still pay a hammer today: with that allowance spent and no
    // hammer to be had, offering the hammer would leave the board without a move for good.
    if (LevelResults::CanAffordHammer()) return true;
    if (!RewardedAdAvailable()) return false;
    const auto hammer = Core::Inventory::InventoryManager::GetItemTypeByName(
        Core::Inventory::InventoryManager::HammerItem);
    // A failed lookup of the item counts as no allowance.
    return hammer && hammer->CanViewAdsToGetFreeItem();
}

bool BoardSession::RewardedAdAvailable() {
    return Core::AdsManager::AdsManager::CheckAdsRewardAvailable();
}
