#include "session/BoardSession.h"

#include "board/SelectionManager.h"
#include "board/TouchBlocker.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "session/LevelManager.h"
#include "session/LevelResults.h"
#include "shared/SoundBase.h"

using namespace engine;

Ref<GameObject> BoardSession::hammerIcon_;

namespace {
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

void BoardSession::LeaveRegen() {
    if (session_.gameStatus() == GameState::RegenLevel) session_.SetGameStatus(GameState::Playing);
}

bool BoardSession::HammerOnOffer() const {
    if (!hammerIcon_ || !hammerIcon_->activeInHierarchy()) return false;
    return LevelResults::CanAffordHammer() || RewardedAdAvailable();
}

bool BoardSession::RewardedAdAvailable() {
    // Rewarded ads arrive with the ad network adapter; until then none can be shown.
    return false;
}
