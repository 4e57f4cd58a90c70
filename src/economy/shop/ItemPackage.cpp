/*
 * Builds and fills one selectable package tile. Awake lays out the children unless they are
 * already there, then caches the components that the setters write to. The setters silently do
 * nothing while their component is missing, so the owner must call them after Awake or the values
 * are lost. The tile holds no selection logic of its own: it passes the state and the tap handler
 * on to its Checkbox.
 */
#include "economy/shop/ItemPackage.h"

#include <utility>

#include "economy/dialogs/Checkbox.h"
#include "economy/dialogs/CurrencyBox.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "utility/UiBuilder.h"

using namespace engine;
using Utility::UiBuilder;

namespace Core::Shop {

PONDLET_REGISTER_COMPONENT(ItemPackage)

void ItemPackage::Awake() {
    // "Item" stands for the whole layout: a tile that already has it is taken as laid out and
    // keeps its own children. Building over it would add a second set under the same names.
    if (!gameObject()->Find("Item")) Build();
    // These lookups must follow Build, which creates the children they search for. They serve a
    // ready-made layout just as well.
    if (GameObject* g = gameObject()->Find("Item")) item_ = g->GetComponent<Image>();
    if (GameObject* g = gameObject()->Find("Counter")) counter_ = g->GetComponent<Text>();
    if (GameObject* g = gameObject()->Find("Checkbox"))
        checkbox_ = g->GetComponent<Common::Checkbox>();
    if (GameObject* g = gameObject()->Find("CurrencyBox"))
        price_ = g->GetComponent<Common::CurrencyBox>();
}

void ItemPackage::Build() {
    // The whole tile is the tick box: a tap anywhere on it selects the package.
    GameObject* box = UiBuilder::Stretch(gameObject(), "Checkbox")->gameObject();
    UiBuilder::Slice(box->AddComponent<Image>(), "Sprites/panel");
    GameObject* selected = UiBuilder::Stretch(box, "Selected")->gameObject();
    auto* glow = selected->AddComponent<Image>();
    UiBuilder::Slice(glow, "Sprites/button_green");
    // At 55 percent opacity the panel beneath still shows through the green.
    glow->SetColor({1, 1, 1, 0.55f});
    // The glow covers the entire tile, so it must not take the taps meant for the box under it.
    glow->raycastTarget = false;
    box->AddComponent<Common::Checkbox>();
    // The hammer and the count "1" are placeholders until InitImgItem and InitCounter replace
    // them.
    UiBuilder::Picture(gameObject(), "Item", "Sprites/hammer", {0.5f, 1}, {0, -120}, {190, 190});
    UiBuilder::Label(gameObject(), "Counter", {0.5f, 1}, {0, -250}, {200, 70}, 54, "1");
    GameObject* price =
        UiBuilder::Rect(gameObject(), "CurrencyBox", {0.5f, 0}, {0, 60}, {270, 90})->gameObject();
    // The tile is narrower than a wallet: a smaller coin and the amount beside it.
    UiBuilder::Picture(price, "Icon", "Sprites/coin", {0, 0.5f}, {50, 0}, {70, 70});
    UiBuilder::Label(price, "Amount", {0, 0.5f}, {175, 0}, {170, 80}, 48);
    // The icon height matches the 70 by 70 coin placed above, so change the two together.
    price->AddComponent<Common::CurrencyBox>()->iconHeight = 70;
}

void ItemPackage::InitImgItem(std::shared_ptr<Sprite> sprite) {
    // A null sprite leaves the current picture in place instead of blanking the tile.
    if (item_ && sprite) item_->SetSprite(std::move(sprite));
}

void ItemPackage::InitCounter(int n) {
    if (counter_) counter_->SetText(std::to_string(n));
}

void ItemPackage::InitCheckboxState(bool selected) {
    if (checkbox_) checkbox_->InitState(selected);
}

void ItemPackage::UnCheck() {
    if (checkbox_) checkbox_->UnCheck();
}

void ItemPackage::InitCheckboxEvent(std::function<void()> action) {
    // The handler is moved on to the checkbox, so the tile keeps no copy; without a checkbox it is
    // dropped.
    if (checkbox_) checkbox_->AddClickEvent(std::move(action));
}

void ItemPackage::InitPrice(double price) {
    if (price_) price_->UpdateAmount(price);
}

}  // namespace Core::Shop
