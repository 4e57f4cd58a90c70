/*
 * Shows one booster offer at a time and hands a purchase to the AnimationManager on the same
 * object. Waking loads the offers before the panel is built, because the boxes need their icons,
 * and then finds boxes and texts by path, whether they were just built or laid out in the scene.
 * SetBoost chooses the kind and writes its price and pack size. BuyBoost reads the price back from
 * the label, so SetBoost has to run before a purchase.
 */
#include "session/BoostShop.h"

#include "economy/inventory/InventoryManager.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "session/AnimationManager.h"
#include "session/BoostIcon.h"
#include "session/GameSettingsScriptable.h"
#include "session/MenuLayout.h"
#include "utility/UiBuilder.h"

using namespace engine;
using Core::Inventory::InventoryManager;
using Utility::UiBuilder;

PONDLET_REGISTER_COMPONENT(BoostShop)

namespace {

// Counts the real kinds, which holds as long as None follows them in the enum. Offers and boxes
// are both indexed by the kind's value.
constexpr int kKinds = static_cast<int>(BoostType::None);
const Vector2 kCentre{0.5f, 0.5f};

const char* Describe(BoostType type) {
    switch (type) {
        case BoostType::Flower:
            return "Three flowers that fly off and pop what they land on";
        case BoostType::Multicolor:
            return "Three colour bombs on the board at the start";
        case BoostType::Spiral:
            return "Three spiral bombs on the board at the start";
        case BoostType::Moves:
            return "Five more moves when you need them";
        case BoostType::Hammer:
            return "Smash a ball and the balls around it";
        default:
            return "";
    }
}

const char* Title(BoostType type) {
    switch (type) {
        case BoostType::Flower:
            return "Flowers";
        case BoostType::Multicolor:
            return "Colour bombs";
        case BoostType::Spiral:
            return "Spiral bombs";
        case BoostType::Moves:
            return "Extra moves";
        case BoostType::Hammer:
            return "Hammer";
        default:
            return "Booster";
    }
}

}  // namespace

// A closed shop is an inactive object, so the canvas is searched with inactive objects included.
// The result is null when the canvas, the shop or its component does not exist.
BoostShop* BoostShop::Find() {
    GameObject* global = GameObject::FindIncludingInactive("CanvasGlobal");
    GameObject* g = global ? global->Find("BoostShop") : nullptr;
    return g ? g->GetComponent<BoostShop>() : nullptr;
}

void BoostShop::Awake() {
    FillProducts();
    if (!gameObject()->Find("Image")) Build();
    // References already set are kept. A box the layout does not have leaves an empty entry, which
    // holds its index so that later kinds still match their boxes.
    if (boosts.empty())
        for (int i = 0; i < kKinds; ++i)
            boosts.emplace_back(gameObject()->Find("Image/Boost" + std::to_string(i)));
    if (!description)
        if (GameObject* g = gameObject()->Find("Image/Description"))
            description = g->GetComponent<Text>();
    if (!price)
        if (GameObject* g = gameObject()->Find("Image/BtnBuy/Price"))
            price = g->GetComponent<Text>();
}

void BoostShop::FillProducts() {
    // Taken by name from the settings asset, like every namesake of its fields.
    try {
        // If loading throws, the list stays as it was and the loop below fills in the gaps, so the
        // shop still has an offer for each kind.
        boostProducts = GameSettingsScriptable::Load().boostProducts;
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string("booster offers: ") + e.what());
    }
    // Starts after the offers already there: with two in the asset, the kinds from 2 upward get a
    // default pack of one at the inventory's price.
    for (int i = static_cast<int>(boostProducts.size()); i < kKinds; ++i) {
        const auto type = static_cast<BoostType>(i);
        const std::string key = InventoryManager::GetInventoryKeyByBoostType(type);
        BoostProduct p;
        p.icon = BoostIcon::PictureOf(type);
        p.description = Describe(type);
        p.count = {1};
        p.GemPrices = {InventoryManager::CalculatePrice(key, 1).value_or(0)};
        boostProducts.push_back(std::move(p));
    }
}

void BoostShop::Build() {
    GameObject* g = gameObject();
    if (!GetComponent<RectTransform>()) {
        auto* rt = g->AddComponent<RectTransform>();
        // Anchors at opposite corners with no extra size make the shop fill its parent. A
        // transform that the scene provides keeps its own layout.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
        rt->SetSizeDelta({0, 0});
    }
    UiBuilder::Stretch(g, "Backdrop")
        ->gameObject()
        ->AddComponent<Image>()
        ->SetColor({0.02f, 0.06f, 0.08f, 0.66f});
    GameObject* panel = UiBuilder::Rect(g, "Image", kCentre, {0, 0}, {900, 1000})->gameObject();
    UiBuilder::Slice(panel->AddComponent<Image>(), "Sprites/panel");
    UiBuilder::Label(panel, "Title", {0.5f, 1}, {0, -90}, {760, 120}, 74, "Booster");
    // The boxes share one spot and start hidden; SetBoost shows the one it needs. Indexing the
    // offers is within range because FillProducts has brought them up to kKinds.
    for (int i = 0; i < kKinds; ++i) {
        GameObject* box =
            UiBuilder::Rect(panel, "Boost" + std::to_string(i), kCentre, {0, 170}, {400, 300})
                ->gameObject();
        const auto type = static_cast<BoostType>(i);
        // An offer with its own picture shows it; the default offers show the booster's.
        if (boostProducts[i].icon == BoostIcon::PictureOf(type))
            BoostIcon::MakePicture(box, "Icon", type, {0, 0}, 280);
        else
            UiBuilder::Picture(box, "Icon", boostProducts[i].icon, kCentre, {0, 0}, {280, 280});
        box->SetActive(false);
    }
    Text* text = UiBuilder::Label(panel, "Description", kCentre, {0, -60}, {780, 140}, 46, "");
    text->wrap = true;
    Button* buy =
        MenuLayout::MakeButton(panel, "BtnBuy", "Sprites/button_orange", "", 0, -300, 460, 150);
    UiBuilder::Picture(buy->gameObject(), "Coin", "Sprites/coin", kCentre, {-110, 6}, {90, 90});
    UiBuilder::Label(buy->gameObject(), "Price", kCentre, {40, 6}, {240, 110}, 66, "0");
    buy->onClick.Subscribe([this, buy] { BuyBoost(buy); });
    Button* close =
        MenuLayout::MakeButton(panel, "BtnClose", "Sprites/button_grey", "", 0, 0, 110, 110);
    auto* rt = close->gameObject()->GetComponent<RectTransform>();
    // Moves the button from the panel's centre to its upper right corner, 60 units in from both
    // edges.
    rt->SetAnchorMin({1, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetAnchoredPosition({-60, -60});
    UiBuilder::Picture(close->gameObject(), "Icon", "Sprites/icon_close", kCentre, {0, 0},
                       {80, 80});
    // The menu component closes the shop when there is one; otherwise the panel is simply switched
    // off.
    close->onClick.Subscribe([this] {
        if (auto* menu = GetComponent<AnimationManager>())
            menu->CloseMenu();
        else
            gameObject()->SetActive(false);
    });
}

void BoostShop::SetBoost(BoostType type) {
    const int i = static_cast<int>(type);
    if (i < 0 || i >= kKinds) return;
    // Shown first: a panel shown for the first time lays itself out as it wakes.
    gameObject()->SetActive(true);
    // Tested only after the object is shown, since waking is what fills the offers.
    if (static_cast<size_t>(i) >= boostProducts.size()) return;
    for (const auto& b : boosts)
        if (b) b->SetActive(false);
    if (static_cast<size_t>(i) < boosts.size() && boosts[i]) boosts[i]->SetActive(true);
    boostType = type;
    const BoostProduct& product = boostProducts[i];
    if (description) description->SetText(product.description);
    // Only the first pack of an offer is sold here, so the price and the count are both taken from
    // index 0.
    if (price)
        price->SetText(product.GemPrices.empty() ? "0" : std::to_string(product.GemPrices[0]));
    count = product.count.empty() ? 0 : product.count[0];
    if (GameObject* title = gameObject()->Find("Image/Title"))
        if (auto* t = title->GetComponent<Text>())
            t->SetText(std::string(Title(type)) +
                       (count > 1 ? " x" + std::to_string(count) : std::string()));
}

void BoostShop::BuyBoost(Button*) {
    int value = 0;
    try {
        // The amount passed on is the number the player sees, so "12" on the label means 12 coins.
        // A label that does not start with a number stops the purchase with a warning.
        value = price ? std::stoi(price->text()) : 0;
    } catch (const std::exception&) {
        Debug::LogWarning("booster offer: the price '" + (price ? price->text() : "") +
                          "' is not a number");
        return;
    }
    // The kind and the pack size are those of the last SetBoost. Without a menu component the
    // press does nothing.
    if (auto* menu = GetComponent<AnimationManager>()) menu->BuyBoost(boostType, value, count);
}
