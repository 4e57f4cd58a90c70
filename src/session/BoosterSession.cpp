/*
 * Keeps track of the one armed booster and of the in-play buttons, and turns ticked pre-level
 * boosters into specials on the board. SetActivatedBoost is the centre: a button arms a booster,
 * and a null puts it away and pays for it through InitScript. UseActivatedBoostOn ends in that
 * null call, while UnCheckBoost leaves the payment out. The button list is static and so shared by
 * all sessions, whereas the armed booster belongs to one. SetPreBoosts works apart from both, from
 * the list in SaveBoost.
 */
#include "session/BoosterSession.h"

#include <algorithm>

#include "board/IColorableComponent.h"
#include "board/IHighlightableComponent.h"
#include "board/ISpecial.h"
#include "board/Item.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "session/BoostIcon.h"
#include "session/InitScript.h"
#include "session/LevelManager.h"
#include "session/SaveBoost.h"
#include "specials/BoosterHighlightable.h"
#include "utility/LinqUtils.h"

using namespace engine;

// An entry can turn null when its button is destroyed, so each loop over the list tests it first.
std::vector<Ref<BoostIcon>> BoosterSession::inGameBoosts_;

namespace {
// Walks a copy, because UnregisterInGameBoost erases from the very list being read.
const ResetHook kReset{[] {
    for (const auto& icon : std::vector<Ref<BoostIcon>>(BoosterSession::InGameBoosts()))
        BoosterSession::UnregisterInGameBoost(icon.get());
}};

void Spend(BoostType type) {
    if (InitScript::Instance) InitScript::Instance->SpendBoost(type);
}
}  // namespace

BoosterSession::BoosterSession(LevelManager& session) : session_(session) {}

void BoosterSession::RegisterInGameBoost(BoostIcon* icon) {
    if (!icon) return;
    // A button that registers twice is kept once, so one unregistering removes it.
    if (std::find(inGameBoosts_.begin(), inGameBoosts_.end(), icon) == inGameBoosts_.end())
        inGameBoosts_.emplace_back(icon);
}

void BoosterSession::UnregisterInGameBoost(BoostIcon* icon) {
    // Buttons gone with their scene go too.
    std::erase_if(inGameBoosts_, [icon](const Ref<BoostIcon>& r) { return !r || r == icon; });
}

BoostType BoosterSession::ActivatedType() const {
    return activatedBoost_ ? activatedBoost_->type : BoostType::None;
}

void BoosterSession::SetActivatedBoost(BoostIcon* value) {
    // Order matters here: the payment and the end of the glow both need activatedBoost_, so it is
    // cleared only after them. Outside GameState::Playing the booster is put away unpaid. With
    // nothing armed, this only unlocks the buttons.
    if (!value) {
        if (activatedBoost_ && session_.gameStatus() == GameState::Playing)
            Spend(activatedBoost_->type);
        if (activatedBoost_ && activatedBoost_->type == BoostType::Hammer)
            activatedBoost_->UnHighlight();
        activatedBoost_ = nullptr;
        UnLockBoosts();
        return;
    }
    // Set before LockBoosts, which skips the armed button; otherwise the hammer would lock itself.
    activatedBoost_ = value;
    if (value->type == BoostType::Hammer) {
        LockBoosts();
        // The armed hammer glows until it strikes or is put away.
        value->Highlight();
    }
    if (value->type == BoostType::Moves) {
        if (session_.limitType == LIMIT::MOVES)
            session_.SetLimit(session_.Limit() + BoostIcon::kExtraMoves);
        // The call with null pays for the moves and clears the armed booster, so CheckWin below
        // already sees the raised limit and nothing armed.
        SetActivatedBoost(nullptr);
        // A loss held back while the flight was on its way is decided now.
        session_.CheckWin();
    }
}

// Sees registered buttons only; a flight whose button has been unregistered no longer counts.
bool BoosterSession::ExtraMovesInFlight() {
    return std::any_of(inGameBoosts_.begin(), inGameBoosts_.end(), [](const Ref<BoostIcon>& icon) {
        return icon && icon->type == BoostType::Moves && icon->flightRunning();
    });
}

// The same steps as SetActivatedBoost with null but without Spend, whatever the game status.
void BoosterSession::UnCheckBoost() {
    if (activatedBoost_ && activatedBoost_->type == BoostType::Hammer)
        activatedBoost_->UnHighlight();
    activatedBoost_ = nullptr;
    UnLockBoosts();
}

void BoosterSession::UseActivatedBoostOn(IHighlightableComponent* item) {
    if (!activatedBoost_) return;
    // The booster acts while it is still armed; the null call after it then pays and unlocks the
    // other buttons.
    activatedBoost_->Activate(item);
    SetActivatedBoost(nullptr);
}

void BoosterSession::LockBoosts() {
    for (const auto& icon : inGameBoosts_)
        if (icon && icon != activatedBoost_) icon->LockBoost();
}

void BoosterSession::UnLockBoosts() {
    for (const auto& icon : inGameBoosts_)
        if (icon) icon->UnLockBoost();
}

void BoosterSession::HighlightBoostIcons(BoostType boostType) {
    for (const auto& icon : inGameBoosts_)
        if (icon && icon->type == boostType) {
            // Stops at the first match, so a second button of the same kind stays as it was.
            icon->Highlight();
            return;
        }
}

void BoosterSession::UnHighlightBoostIcons() {
    for (const auto& icon : inGameBoosts_)
        // The armed hammer keeps its glow: it is not a reminder.
        if (icon && icon != activatedBoost_) icon->UnHighlight();
}

const char* BoosterSession::SpecialTagOf(BoostType type) {
    switch (type) {
        case BoostType::Flower:
            return "flower_item";
        case BoostType::Multicolor:
            return "multicolor";
        case BoostType::Spiral:
            return "spiral_bomb";
        default:
            return "";
    }
}

bool BoosterSession::IsOrdinaryBall(const Item* item) {
    // The null test must stay first, as the rest of the function reads through the pointer.
    if (!item || item->destroying || !item->gameObject()->activeInHierarchy()) return false;
    // Both types must be NONE: an item that is still plain but already has a next type set is
    // passed over too.
    if (item->CurrentType != ItemsTypes::NONE || item->NextType != ItemsTypes::NONE) return false;
    if (item->GetComponent<ISpecial>()) return false;
    const auto* colour = item->GetComponent<IColorableComponent>();
    // Colours count from 0; an item with a negative colour, or with no colour component, is
    // refused.
    return colour && colour->color >= 0;
}

void BoosterSession::SetPreBoosts() {
    // Every ball a placement took, and every special it made: no later placement of this level
    // start takes them again (a ball whose change failed stays on the board, ordinary-looking).
    std::vector<const GameObject*> changed;
    // The recorded pointers are only compared, never followed, so it does not matter if a changed
    // ball's object is gone by then.
    auto taken = [&changed](const GameObject* g) {
        return std::find(changed.begin(), changed.end(), g) != changed.end();
    };
    // A copy, so that changes to the saved list while boosters are spent and placed cannot disturb
    // the loop.
    const std::vector<BoostType> ticked = SaveBoost::boostType;
    for (BoostType kind : ticked) {
        const std::string tag = SpecialTagOf(kind);
        // A kind with no special of its own is skipped before Spend, so it costs nothing.
        if (tag.empty()) continue;
        // One booster is paid per ticked entry and covers up to kPlacedPerBooster balls: two
        // ticked kinds cost one booster each and change at most 6 balls.
        Spend(kind);
        // Gathered anew for each kind, so the balls and specials of earlier kinds drop out of the
        // choice.
        std::vector<Item*> candidates;
        for (Item* item : GameObject::FindObjectsOfType<Item>())
            if (IsOrdinaryBall(item) && !taken(item->gameObject())) candidates.push_back(item);
        for (Item* item : Utility::LinqUtils::TakeRandom(candidates, kPlacedPerBooster)) {
            changed.push_back(item->gameObject());
            GameObject* made = item->ChangeType(tag);
            if (!made) continue;
            changed.push_back(made);
            // A special that already carries the badge gets it switched on again instead of a
            // second one.
            if (auto* badge = made->GetComponent<BoosterHighlightable>())
                badge->SetEnabled(true);
            else
                made->AddComponent<BoosterHighlightable>();
        }
    }
    // Emptied at the end, so the next level start does not place and pay for the same ticks again.
    SaveBoost::Clear();
}
