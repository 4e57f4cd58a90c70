/*
 * Works out which booster button or ball the autoplay bot should press next, and leaves the tap
 * itself to the caller. The menu methods answer with a button path and InPlayTap with a screen
 * point; an empty path or nullopt means there is nothing to press. No step is remembered between
 * calls, since each answer is read afresh from the scene: one call gives the hammer's button, and
 * once the level reports the hammer as activated, a later call gives the ball to strike. The one
 * thing kept is the count of boosters spent, fed by InitScript's event between Enable and Disable.
 */
#include "app/BotBoosters.h"

#include <cmath>
#include <vector>

#include "ads/ButtonAds.h"
#include "board/Camera2DFollow.h"
#include "board/IHighlightableComponent.h"
#include "economy/currency/LoadedRecords.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/shop/ShopDialog.h"
#include "engine/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "session/BoostIcon.h"
#include "session/BoosterPanel.h"
#include "session/InitScript.h"
#include "session/LevelManager.h"
#include "specials/Diamond.h"

using namespace engine;
using Core::Inventory::InventoryManager;

namespace {

// Also the order of ticking. PreLevelTick and ReplayThroughMenu share the list, so a replay goes
// through the map only for boosters the menu step can tick.
constexpr BoostType kPreLevel[] = {BoostType::Flower, BoostType::Multicolor, BoostType::Spiral};
// Made once: the bot looks for its buttons every frame of play, which must not allocate.
const std::string kMovesPath = std::string("Canvas/") + BoosterPanel::kMovesName;
const std::string kHammerPath = std::string("Canvas/") + BoosterPanel::kHammerName;
/// What a ball under a diamond adds to the hammer's choice of target.
constexpr float kUnderDiamond = 3.0f;
// Measured to each side: a ball at x 1.0 counts for a diamond at x 1.8, but not for one at x 2.0.
constexpr float kUnderWidth = 0.9f;

int Owned(BoostType type) {
    return BoostIcon::CountOf(type);
}

// The target must be on screen because the blow is a tap at its screen point. With no
// Camera2DFollow in the scene the visibility test is skipped.
bool Usable(const IHighlightableComponent* h) {
    Camera2DFollow* follow = Camera2DFollow::Instance;
    return h && h->selectable && h->iDestroyableComponent && h->gameObject()->activeInHierarchy() &&
           (!follow || follow->IsObjectVisible(h->transform().position()));
}

}  // namespace

void BotBoosters::Enable() {
    // The handler holds `this`, so Disable must run before the object goes away. Pair each Enable
    // with one Disable: a second Enable would overwrite the token needed to unsubscribe the first
    // handler.
    spentToken_ = InitScript::OnBoostSpent.Subscribe([this](BoostType) { ++used_; });
}

void BotBoosters::Disable() {
    InitScript::OnBoostSpent.Unsubscribe(spentToken_);
    spentToken_ = 0;
}

// Gives one button per call. With Flower and Spiral owned, it names Flower until its `check` is
// set, then Spiral, then returns an empty string.
std::string BotBoosters::PreLevelTick(bool lostBefore) {
    if (!lostBefore) return "";
    GameObject* global = GameObject::FindIncludingInactive("CanvasGlobal");
    GameObject* row =
        global ? global->Find(std::string("MenuPlay/Image/") + BoosterPanel::kRowName) : nullptr;
    if (!row) return "";
    for (BoostType type : kPreLevel) {
        const std::string name = BoosterPanel::PreLevelButtonName(type);
        GameObject* g = row->Find(name);
        auto* icon = g ? g->GetComponent<BoostIcon>() : nullptr;
        // The path leaves out "MenuPlay", which the lookup above includes, because the caller's
        // path starts under the menu.
        if (icon && !icon->check && icon->BoostCount() > 0)
            return std::string("Image/") + BoosterPanel::kRowName + "/" + name;
    }
    return "";
}

bool BotBoosters::ReplayThroughMenu() {
    for (BoostType type : kPreLevel)
        if (Owned(type) > 0) return true;
    return false;
}

std::string BotBoosters::ShopButton() {
    auto* shop = Core::Shop::ShopDialog::Find();
    auto* records = Core::Currency::LoadedRecords();
    // A shop showing another item is closed, so coins go to hammers alone.
    if (!shop || !records || shop->itemType != InventoryManager::HammerItem)
        return "Image/BtnClose";
    // A price equal to the balance is affordable: 50 coins buy a package at 50.
    if (shop->GetPackagePrice(shop->currentSelectedPackage) <= records->User.Coins)
        return "Image/BtnBuy";
    if (shop->btnAds() && shop->btnAds()->interactable()) return "Image/BtnAds";
    return "Image/BtnClose";
}

// The lookup reaches switched-off objects too, so the active test is what keeps a hidden button
// from being tapped. Null also covers a missing "LevelUI" or path.
BoostIcon* BotBoosters::InPlayButton(const std::string& path) {
    GameObject* ui = GameObject::FindIncludingInactive("LevelUI");
    GameObject* g = ui ? ui->Find(path) : nullptr;
    auto* icon = g && g->activeInHierarchy() ? g->GetComponent<BoostIcon>() : nullptr;
    return icon;
}

std::optional<Vector2> BotBoosters::ScreenCentre(const BoostIcon* icon) {
    auto* rect = icon ? icon->GetComponent<RectTransform>() : nullptr;
    if (!rect) return std::nullopt;
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite: (100, 40) and (180, 100) give (140, 70). The result
    // serves as a screen point with no camera conversion.
    return Vector2{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

IHighlightableComponent* BotBoosters::HammerTarget() {
    std::vector<Vector2> diamonds;
    for (Diamond* d : GameObject::FindObjectsOfType<Diamond>())
        if (!d->IsCollected()) diamonds.push_back(d->transform().position());
    // Its sign says which way is down. When positive, a ball at y 2 is under a diamond at y 3;
    // when negative, a ball at y 4 is.
    const float down = Camera2DFollow::direction;
    IHighlightableComponent* best = nullptr;
    float bestValue = -1.0f;
    std::vector<Collider2D*> around;
    for (auto* h : GameObject::FindObjectsOfType<IHighlightableComponent>()) {
        if (!Usable(h)) continue;
        const Vector2 p = h->transform().position();
        // The base value is the number of colliders within the hammer's radius. A ball with 5
        // under one diamond scores 5 + 3 = 8 and beats one with 7 in the open; two diamonds above
        // it add 6.
        float value =
            static_cast<float>(Physics2D::OverlapCircleAll(p, BoostIcon::kHammerRadius, around));
        for (Vector2 d : diamonds)
            if (std::fabs(p.x - d.x) < kUnderWidth && (d.y - p.y) * down > 0.0f)
                value += kUnderDiamond;
        // Starting from -1 lets even a ball worth 0 be chosen. The strict comparison keeps the
        // first ball found on a tie.
        if (value > bestValue) {
            bestValue = value;
            best = h;
        }
    }
    return best;
}

// The extra-moves case has to come first, because it needs the limit at zero and the next test
// leaves on exactly that. It holds off while a diamond is in flight or the button's own flight
// runs.
std::optional<Vector2> BotBoosters::InPlayTap(bool boardCalm, bool chainFound) {
    LevelManager* lm = LevelManager::Instance;
    Camera* cam = Camera::main();
    if (!lm || !cam || lm->gameStatus() != GameState::Playing) return std::nullopt;
    // Out of moves with diamonds to go: five more, before the out-of-moves offer comes.
    if (lm->limitType == LIMIT::MOVES && lm->Limit() <= 0 &&
        lm->TargetDiamonds() < lm->TotalCollect() && !LevelManager::IsDiamondInFlight() &&
        Owned(BoostType::Moves) > 0)
        if (BoostIcon* moves = InPlayButton(kMovesPath);
            moves && !moves->flightRunning() && moves->BoostCount() > 0)
            return ScreenCentre(moves);
    if (lm->Limit() <= 0) return std::nullopt;
    // An armed hammer: the blow.
    if (lm->ActivatedBoostType() == BoostType::Hammer) {
        // While the board moves there is no target, so an armed hammer waits for a later call.
        IHighlightableComponent* target = boardCalm ? HammerTarget() : nullptr;
        if (!target) return std::nullopt;
        const Vector3 s = cam->WorldToScreenPoint(target->transform().position());
        return Vector2{s.x, s.y};
    }
    // No chain, and the game offers the hammer: armed when owned, else bought in the shop.
    if (!boardCalm || chainFound) return std::nullopt;
    BoostIcon* hammer = InPlayButton(kHammerPath);
    // Owning a hammer is not enough: without the game's highlight the button is left alone.
    if (!hammer || !hammer->highlighted()) return std::nullopt;
    return ScreenCentre(hammer);
}
