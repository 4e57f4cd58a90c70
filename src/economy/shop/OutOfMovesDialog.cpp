/*
 * Runs the offer shown when a level's moves are used up, with three ways out: Buy, WatchAds and
 * Decline. Awake caches the ad button and the subtitle, Start wires the buttons, and Show brings
 * the level number and the ad counts up to date. Buying and a paid-out ad end the same way:
 * BuyBoost, a pop-up, ContinueLevel, then Hide. Decline ends the level as GameOver instead. Coins,
 * price and ad counts belong to the shared records and the inventory item, so they are looked up
 * again at each use rather than kept here.
 */
#include "economy/shop/OutOfMovesDialog.h"

#include "ads/AdsManager.h"
#include "ads/ButtonAds.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/currency/DialogCoinsBox.h"
#include "economy/currency/LoadedRecords.h"
#include "economy/dialogs/CurrencyBox.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/notify/NotifyManager.h"
#include "economy/reward/RewardClaimedDialog.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "session/InitScript.h"
#include "session/LevelManager.h"
#include "shared/SoundBase.h"
#include "utility/UiBuilder.h"

using namespace engine;
using Ads = Core::AdsManager::AdsManager;
using Core::AdsManager::ButtonAds;
using Utility::UiBuilder;

namespace Core::Shop {

PONDLET_REGISTER_COMPONENT(OutOfMovesDialog)

namespace {

// Without a SoundBase nothing is played. Callers test Instance too, because they read the clip out
// of it before this function is entered.
void Play(const std::shared_ptr<AudioClip>& clip) {
    if (SoundBase::Instance) SoundBase::Instance->PlaySound(clip);
}

// One ad viewed out of three gives "(1/3) Watch ads to claim".
std::string Formatted(int viewed, int allowance) {
    return "(" + std::to_string(viewed) + "/" + std::to_string(allowance) + ") Watch ads to claim";
}

// The moves go to the running level, not the inventory; the pop-up only shows what was bought.
// Play goes on under it: the level does not wait for it to close.
void AnnounceMoves() {
    Reward::RewardClaimedDialog::Announce(
        Reward::RewardDetail(Inventory::InventoryManager::MoreMoveItem, 1), {});
}

}  // namespace

// Awake sets Instance, so a dialog that has not woken is reached by name instead. That result is
// not stored in Instance, and it is null when the canvas, the object or the component is missing.
OutOfMovesDialog* OutOfMovesDialog::Find() {
    if (Instance) return Instance;
    GameObject* global = GameObject::FindIncludingInactive("CanvasGlobal");
    GameObject* g = global ? global->Find("OutOfMovesDialog") : nullptr;
    return g ? g->GetComponent<OutOfMovesDialog>() : nullptr;
}

void OutOfMovesDialog::Awake() {
    BaseDialog::Awake();
    Instance = this;
    // Both paths follow the names given in BuildContent. A missing object leaves its pointer null,
    // and every later use tests for that first.
    if (GameObject* g = gameObject()->Find("Image/BtnAds")) btnAds_ = g->GetComponent<ButtonAds>();
    if (GameObject* g = gameObject()->Find("Image/SubTitle")) subTitle_ = g->GetComponent<Text>();
}

void OutOfMovesDialog::OnDestroy() {
    // Only the current holder clears Instance: if another dialog has taken it over, destroying
    // this one must leave that pointer alone.
    if (Instance == this) Instance = nullptr;
}

// The object names matter as much as the layout: Awake, Start and Buy find these children by path,
// and a renamed one is skipped without any message.
void OutOfMovesDialog::BuildContent(GameObject* panel) {
    BaseDialog::BuildContent(panel);
    UiBuilder::Rect(panel, "DialogCoinsBox", {0, 1}, {210, -80}, {340, 110})
        ->gameObject()
        ->AddComponent<Currency::DialogCoinsBox>();
    UiBuilder::Label(panel, "Title", {0.5f, 1}, {0, -200}, {760, 110}, 76, "Out of moves!");
    UiBuilder::Label(panel, "SubTitle", {0.5f, 1}, {0, -290}, {600, 70}, 46, "Level");
    UiBuilder::Picture(panel, "Icon", "Sprites/extra_moves", {0.5f, 0.5f}, {0, 90}, {240, 240});
    // Without a level controller the label falls back to 5 and reads "+5 moves to finish the
    // level". The number is fixed when the panel is built.
    const int extra = LevelManager::Instance ? LevelManager::Instance->ExtraFailedMoves : 5;
    UiBuilder::Label(panel, "Offer", {0.5f, 0.5f}, {0, -60}, {760, 80}, 46,
                     "+" + std::to_string(extra) + " moves to finish the level");

    Button* buy =
        MakeButton(panel, "BtnBuy", "Sprites/button_orange", "", {0.5f, 0}, {0, 330}, {640, 150});
    UiBuilder::Label(buy->gameObject(), "Text", {0.5f, 0.5f}, {-170, 6}, {260, 100}, 60, "Buy");
    UiBuilder::Rect(buy->gameObject(), "CurrencyBox", {0.5f, 0.5f}, {60, 0}, {320, 110})
        ->gameObject()
        ->AddComponent<Common::CurrencyBox>();

    Button* ads =
        MakeButton(panel, "BtnAds", "Sprites/button_green", "", {0.5f, 0}, {0, 150}, {640, 150});
    // A stand-by text, "(0/0) Watch ads to claim", until RefreshAdLine passes the real counts to
    // the ButtonAds.
    UiBuilder::Label(ads->gameObject(), "Description", {0.5f, 0.5f}, {0, 6}, {600, 100}, 44,
                     Formatted(0, 0));
    ads->gameObject()->AddComponent<ButtonAds>();
}

void OutOfMovesDialog::Start() {
    // The base wires the close button to Hide; here closing means giving up.
    if (btnClose()) btnClose()->onClick.Subscribe([this] { Decline(); });
    if (LevelManager::Instance) currentLevel = LevelManager::Instance->currentLevel;
    // The price shown is the same MovesItemPrice that Buy charges, though it is read once here and
    // again at the purchase. Without loaded records the box is left as it was built.
    if (auto* records = Currency::LoadedRecords())
        if (GameObject* g = gameObject()->Find("Image/BtnBuy/CurrencyBox"))
            if (auto* box = g->GetComponent<Common::CurrencyBox>())
                box->UpdateAmount(records->GameRemoteConfig.MovesItemPrice);
    if (btnAds_) btnAds_->InitEvent([this] { WatchAds(); });
    if (GameObject* g = gameObject()->Find("Image/BtnBuy"))
        if (auto* buy = g->GetComponent<Button>()) buy->onClick.Subscribe([this] { Buy(); });
}

void OutOfMovesDialog::RefreshAdLine() {
    auto item =
        Inventory::InventoryManager::GetItemTypeByName(Inventory::InventoryManager::MoreMoveItem);
    if (!item) return;
    const int viewed = item->AdsToGetFreeItemViewed();
    const int allowance = item->FreeAdsToGetItemPerDay();
    if (!btnAds_) return;
    btnAds_->SetDescription(Formatted(viewed, allowance));
    if (viewed == allowance) btnAds_->SetInteractable(false);
}

void OutOfMovesDialog::Show() {
    if (SoundBase::Instance) Play(SoundBase::Instance->preLose);
    // Read again on each showing, since the subtitle and the event names logged by Buy, WatchAds
    // and Decline are built from currentLevel.
    if (LevelManager::Instance) currentLevel = LevelManager::Instance->currentLevel;
    BaseDialog::Show();
    if (subTitle_) subTitle_->SetText("Level " + std::to_string(currentLevel));
    RefreshAdLine();
}

void OutOfMovesDialog::Buy() {
    if (SoundBase::Instance) Play(SoundBase::Instance->click);
    auto* records = Currency::LoadedRecordsFor("buying moves");
    if (!records) return;
    const double price = records->GameRemoteConfig.MovesItemPrice;
    // A balance equal to the price is enough: at a price of 900, 900 coins buy and 899 do not.
    // Nothing has been charged yet, so returning simply leaves the offer open.
    if (price > records->User.Coins) {
        Notify::NotifyManager::ShowMessage("Not enough coins", 1.5f);
        return;
    }
    if (SoundBase::Instance) Play(SoundBase::Instance->cash);
    Currency::CurrencyManager::UpdateCoins(-price, true);
    // The charge is saved before the boost, the pop-up and the level's restart, so it does not
    // wait for some later save.
    records->FlushPendingSaves();
    if (GameObject* g = gameObject()->Find("Image/DialogCoinsBox"))
        if (auto* box = g->GetComponent<Currency::DialogCoinsBox>()) box->UpdateUI();
    if (InitScript::Instance) InitScript::Instance->BuyBoost(BoostType::Moves);
    Ads::SetEventLog("out_of_move_buy_" + std::to_string(currentLevel));
    AnnounceMoves();
    ContinueLevel();
    Hide();
}

void OutOfMovesDialog::WatchAds() {
    Ads::SetEventLog("out_of_move_watch_ads_" + std::to_string(currentLevel));
    if (SoundBase::Instance) Play(SoundBase::Instance->click);
    auto item =
        Inventory::InventoryManager::GetItemTypeByName(Inventory::InventoryManager::MoreMoveItem);
    // The allowance is asked for again at the tap, whatever the button shows, so the daily limit
    // does not rest on the button's state alone.
    if (!item || !item->CanViewAdsToGetFreeItem()) {
        Notify::NotifyManager::ShowMessage("Please comeback tomorrow!", 1.5f);
        return;
    }
    // The ad finishes later, when the dialog may already be gone, so the callback holds a Ref it
    // can test instead of a bare this.
    Ref<OutOfMovesDialog> self = this;
    auto earned = [self] {
        // The reward is the player's the moment it is earned: counted and stored now, so a
        // game closed right after loses nothing.
        if (auto moves = Inventory::InventoryManager::GetItemTypeByName(
                Inventory::InventoryManager::MoreMoveItem))
            moves->ViewAdsToGetFreeItem();
        if (auto* records = Currency::LoadedRecords()) records->FlushPendingSaves();
        if (InitScript::Instance) InitScript::Instance->BuyBoost(BoostType::Moves);
        AnnounceMoves();
        // Everything above works without the dialog; only resuming the level and hiding need it.
        // Code that must run for each earned reward belongs before this test.
        if (!self) return;
        self->ContinueLevel();
        self->Hide();
    };
    // Both routes get the same callback and placement name, so a missing ButtonAds changes only
    // who requests the ad.
    if (btnAds_)
        btnAds_->PlayAds(earned, "ads_rewarded_out_of_move");
    else
        Ads::ShowRewardedAds(earned, "ads_rewarded_out_of_move");
}

// Wired to the close button in Start. The offer is hidden before the level is told it is over, so
// it is already closing when the GameOver state is set.
void OutOfMovesDialog::Decline() {
    Ads::SetEventLog("out_of_move_close_" + std::to_string(currentLevel));
    Hide();
    if (LevelManager::Instance) LevelManager::Instance->SetGameStatus(GameState::GameOver);
}

void OutOfMovesDialog::ContinueLevel() {
    if (LevelManager::Instance) LevelManager::Instance->ContinueWithExtraMoves();
}

}  // namespace Core::Shop
