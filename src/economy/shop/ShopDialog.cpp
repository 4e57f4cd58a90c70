/*
 * Sells one booster at a time, chosen by the key given to Show, either as one of three coin
 * packages or as a single unit for a watched ad. Start wires the tiles and buttons once, while
 * Show refills title, ad counts, prices and pictures for each booster. Three arrays run in step by
 * package index: the tiles, the unit counts and the item's pictures, with currentSelectedPackage
 * pointing into them. Buy charges, claims, saves and only then announces; WatchAds claims and
 * saves inside the ad's callback, which can outlive the dialog.
 */
#include "economy/shop/ShopDialog.h"

#include "ads/AdsManager.h"
#include "ads/ButtonAds.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/currency/DialogCoinsBox.h"
#include "economy/currency/LoadedRecords.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/notify/NotifyManager.h"
#include "economy/reward/RewardClaimedDialog.h"
#include "economy/shop/ItemPackage.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "session/InitScript.h"
#include "shared/SoundBase.h"
#include "utility/UiBuilder.h"

using namespace engine;
using Ads = Core::AdsManager::AdsManager;
using Core::AdsManager::ButtonAds;
using Core::Inventory::InventoryManager;
using Utility::UiBuilder;

namespace Core::Shop {

PONDLET_REGISTER_COMPONENT(ShopDialog)

namespace {

void Play(const std::shared_ptr<AudioClip>& clip) {
    if (SoundBase::Instance) SoundBase::Instance->PlaySound(clip);
}

// Tiles are 290 wide, so a step of 310 leaves a gap of 20. Packages 0, 1 and 2 stand at -310, 0
// and 310, spanning 910 of the row's 960.
constexpr float kTileStep = 310.0f;

// What the player reads for each key.
std::string DisplayName(const std::string& key) {
    // The keys are internal names; one without an entry here is shown to the player as it stands.
    if (key == InventoryManager::HammerItem) return "Hammer";
    if (key == InventoryManager::MoreMoveItem) return "Extra moves";
    if (key == InventoryManager::FlowerBooster) return "Flower";
    if (key == InventoryManager::MulticolorBooster) return "Colour bomb";
    if (key == InventoryManager::SpiralBooster) return "Spiral bomb";
    return key;
}

// The boosters are paid and stored already; the pop-up only brings the counters up to date.
void AnnounceBoosters(const Reward::RewardDetail& reward) {
    // The reward is captured by value because the callers pass temporaries, which are gone by the
    // time a later callback runs.
    Reward::RewardClaimedDialog::Announce(reward, [reward] { reward.UpdateComponentUIRelate(); });
}

}  // namespace

// Falls back to a search by name while no shop has set Instance in Awake. Callers must expect
// null, which is returned when the canvas, the object or the component is not there.
ShopDialog* ShopDialog::Find() {
    if (Instance) return Instance;
    GameObject* global = GameObject::FindIncludingInactive("CanvasGlobal");
    GameObject* g = global ? global->Find("ShopDialog") : nullptr;
    return g ? g->GetComponent<ShopDialog>() : nullptr;
}

void ShopDialog::Serialize(Fields& f) {
    // Each count has its own field name, so the names must stay as they are for stored values to
    // find their slot.
    f("packagesCounter0", packagesCounter[0])("packagesCounter1", packagesCounter[1])(
        "packagesCounter2", packagesCounter[2]);
}

void ShopDialog::Awake() {
    BaseDialog::Awake();
    Instance = this;
    if (GameObject* g = gameObject()->Find("Image/BtnAds")) btnAds_ = g->GetComponent<ButtonAds>();
    if (GameObject* g = gameObject()->Find("Image/SubTitle")) subTitle_ = g->GetComponent<Text>();
    // An absent tile stays null in itemPackages, and the loops in Start, SelectPackage and Show
    // step over it without shifting the other indices.
    for (int i = 0; i < 3; ++i)
        if (GameObject* g = gameObject()->Find("Image/Packages/Package" + std::to_string(i)))
            itemPackages[i] = g->GetComponent<ItemPackage>();
}

void ShopDialog::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ShopDialog::BuildContent(GameObject* panel) {
    BaseDialog::BuildContent(panel);
    UiBuilder::Rect(panel, "DialogCoinsBox", {0, 1}, {210, -80}, {340, 110})
        ->gameObject()
        ->AddComponent<Currency::DialogCoinsBox>();
    UiBuilder::Label(panel, "Title", {0.5f, 1}, {0, -200}, {760, 110}, 76, "Booster shop");
    UiBuilder::Label(panel, "SubTitle", {0.5f, 1}, {0, -290}, {760, 70}, 48, "");
    GameObject* row =
        UiBuilder::Rect(panel, "Packages", {0.5f, 0.5f}, {0, 70}, {960, 420})->gameObject();
    // The index is part of the name, "Package0" to "Package2", and Awake rebuilds the same names
    // to fill itemPackages in the same order.
    for (int i = 0; i < 3; ++i)
        UiBuilder::Rect(row, "Package" + std::to_string(i), {0.5f, 0.5f},
                        {kTileStep * static_cast<float>(i - 1), 0}, {290, 400})
            ->gameObject()
            ->AddComponent<ItemPackage>();
    MakeButton(panel, "BtnBuy", "Sprites/button_orange", "Buy", {0.5f, 0}, {0, 330}, {640, 150});
    Button* ads =
        MakeButton(panel, "BtnAds", "Sprites/button_green", "", {0.5f, 0}, {0, 150}, {640, 150});
    UiBuilder::Label(ads->gameObject(), "Description", {0.5f, 0.5f}, {0, 6}, {600, 100}, 44, "");
    ads->gameObject()->AddComponent<ButtonAds>();
}

void ShopDialog::Start() {
    BaseDialog::Start();
    for (int i = 0; i < 3; ++i) {
        ItemPackage* p = itemPackages[i];
        if (!p) continue;
        // Unit counts and tap handlers do not depend on the booster, so they are set once here;
        // prices and pictures do, and are set in Show.
        p->InitCounter(packagesCounter[i]);
        p->InitCheckboxState(i == currentSelectedPackage);
        // The index is captured by value, so each tile keeps its own number after the loop has
        // moved on.
        p->InitCheckboxEvent([this, i] { SelectPackage(i); });
    }
    if (btnAds_) btnAds_->InitEvent([this] { WatchAds(); });
    if (GameObject* g = gameObject()->Find("Image/BtnBuy"))
        if (auto* buy = g->GetComponent<Button>()) buy->onClick.Subscribe([this] { Buy(); });
}

void ShopDialog::SelectPackage(int i) {
    // A single choice: the tapped package stays ticked, the others are cleared.
    currentSelectedPackage = i;
    for (int j = 0; j < 3; ++j)
        if (itemPackages[j]) itemPackages[j]->InitCheckboxState(j == i);
}

// Prices the whole package, not one unit: with the default counts, package 1 asks for the price of
// 5 units. It reads itemType, so that must be set first, and i must be 0 to 2.
int ShopDialog::GetPackagePrice(int i) const {
    return InventoryManager::CalculatePrice(itemType, packagesCounter[i]).value_or(0);
}

void ShopDialog::Show(const std::string& key) {
    itemType = key;
    auto item = InventoryManager::GetItemTypeByName(key);
    // An unknown key leaves the dialog unopened, and Buy and WatchAds look the item up again and
    // stop in the same way.
    if (!item) {
        engine::Debug::LogError("booster shop not opened: unknown item " + key);
        return;
    }
    BaseDialog::Show();
    if (subTitle_) subTitle_->SetText(DisplayName(item->Name()));
    const int viewed = item->AdsToGetFreeItemViewed();
    const int allowance = item->FreeAdsToGetItemPerDay();
    // Set on every showing from this booster's own allowance, so one booster's used-up ads
    // never lock another's button.
    if (btnAds_) {
        btnAds_->SetDescription("(" + std::to_string(viewed) + "/" + std::to_string(allowance) +
                                ") Watch ads to claim");
        btnAds_->SetInteractable(viewed < allowance);
    }
    const auto pictures = item->AssetsList();
    for (int i = 0; i < 3; ++i) {
        if (!itemPackages[i]) continue;
        // GetPackagePrice works from the itemType stored at the top of this method, so each
        // showing gets the prices of its own booster.
        itemPackages[i]->InitPrice(GetPackagePrice(i));
        // Pictures are taken by package index, so the item's asset list needs at least three
        // entries, in the same order as the packages.
        itemPackages[i]->InitImgItem(Sprite::Load("Shop/" + pictures[i]));
    }
    // The last choice is carried over from one showing, and one booster, to the next; this puts
    // the ticks back in step with it.
    SelectPackage(currentSelectedPackage);
}

void ShopDialog::Buy() {
    if (SoundBase::Instance) Play(SoundBase::Instance->click);
    auto* records = Currency::LoadedRecordsFor("buying boosters");
    auto item = InventoryManager::GetItemTypeByName(itemType);
    if (!records || !item) return;
    // Units and price are read once, from the same index, so the amount charged, the amount
    // claimed and the amount announced agree.
    const int units = packagesCounter[currentSelectedPackage];
    const int price = GetPackagePrice(currentSelectedPackage);
    // Refused only when the price is above the balance: 500 coins pay a price of 500, 499 do not.
    // The shop stays open and nothing has changed.
    if (price > records->User.Coins) {
        Notify::NotifyManager::ShowMessage("Not enough coins", 1.5f);
        return;
    }
    if (SoundBase::Instance) Play(SoundBase::Instance->cash);
    Currency::CurrencyManager::UpdateCoins(-price, true);
    if (GameObject* g = gameObject()->Find("Image/DialogCoinsBox"))
        if (auto* box = g->GetComponent<Currency::DialogCoinsBox>()) box->UpdateUI();
    // The claim comes after the charge and before the flush, so both sides of the purchase are in
    // the records when they are saved.
    item->Claim(units);
    // The purchase reaches the disk before the pop-up plays.
    records->FlushPendingSaves();
    if (InitScript::Instance)
        InitScript::Instance->BuyBoost(InventoryManager::GetBoostTypeByInventoryKey(itemType));
    Ads::SetEventLog("btn_shop_booster_buy_" + itemType + "_" + std::to_string(units));
    // The pop-up gets the picture of the selected package, the same one its tile shows.
    AnnounceBoosters(Reward::RewardDetail(
        itemType, units,
        "Shop/" + item->AssetsList()[static_cast<size_t>(currentSelectedPackage)]));
    Hide();
}

void ShopDialog::WatchAds() {
    Ads::SetEventLog("btn_shop_booster_watch_ads_" + itemType);
    if (SoundBase::Instance) Play(SoundBase::Instance->click);
    auto item = InventoryManager::GetItemTypeByName(itemType);
    // Checked again at the tap, since the button's state dates from the last Show.
    if (!item || !item->CanViewAdsToGetFreeItem()) {
        Notify::NotifyManager::ShowMessage("Please comeback tomorrow!", 1.5f);
        return;
    }
    Ref<ShopDialog> self = this;
    // The key is copied because itemType belongs to the dialog: another Show could change it
    // before the ad ends, and the dialog may be gone by then.
    const std::string key = itemType;
    auto earned = [self, key] {
        // The booster is the player's the moment the ad has paid: counted, given and stored.
        if (auto paid = InventoryManager::GetItemTypeByName(key)) {
            // Two separate steps: the first counts the view against the allowance, the second adds
            // the one unit.
            paid->ViewAdsToGetFreeItem();
            paid->Claim(1);
        }
        if (auto* records = Currency::LoadedRecords()) records->FlushPendingSaves();
        if (InitScript::Instance)
            InitScript::Instance->BuyBoost(InventoryManager::GetBoostTypeByInventoryKey(key));
        AnnounceBoosters(Reward::RewardDetail(key, 1));
        // Hiding is the only step that needs the dialog, so it is the only one that depends on it
        // still existing.
        if (self) self->Hide();
    };
    if (btnAds_) btnAds_->PlayAds(earned, "ads_rewarded_boost_shop_" + key);
}

}  // namespace Core::Shop
