/*
 * Finds an amount text and an icon among its children on waking, or builds whichever is missing,
 * and then lets callers change each on its own. Updates made before Awake have no effect, because
 * both pointers are still null.
 */
#include "economy/dialogs/CurrencyBox.h"

#include <utility>

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "utility/StringHelper.h"
#include "utility/UiBuilder.h"

using namespace engine;
using Utility::UiBuilder;

namespace Core::Common {

PONDLET_REGISTER_COMPONENT(CurrencyBox)

void CurrencyBox::Serialize(Fields& f) {
    f("iconHeight", iconHeight);
}

void CurrencyBox::Awake() {
    if (GameObject* g = gameObject()->Find("Amount")) amount_ = g->GetComponent<Text>();
    if (GameObject* g = gameObject()->Find("Icon")) icon_ = g->GetComponent<Image>();
    if (!icon_)
        icon_ = UiBuilder::Picture(gameObject(), "Icon", "Sprites/coin", {0, 0.5f}, {60, 0},
                                   {iconHeight, iconHeight});
    if (!amount_)
        amount_ = UiBuilder::Label(gameObject(), "Amount", {0, 0.5f}, {220, 0}, {220, 90}, 56);
}

void CurrencyBox::UpdateAmount(double amount) {
    if (amount_) amount_->SetText(Utility::StringHelper::NumberToShortString(amount));
}

void CurrencyBox::UpdateIcon(std::shared_ptr<Sprite> sprite) {
    // A null sprite leaves the previous picture in place.
    if (!icon_ || !sprite) return;
    // Native size, then scaled so that every icon stands equally tall.
    icon_->SetSprite(std::move(sprite));
    icon_->SetNativeSize();
    if (auto* rt = icon_->gameObject()->GetComponent<RectTransform>()) {
        const float height = rt->sizeDelta().y;
        // The height read here is the new picture's own, so SetNativeSize must come first. With
        // iconHeight 100, a picture 200 tall is scaled by 0.5 and one 50 tall by 2; a height of
        // zero keeps scale 1 and avoids the division.
        const float scale = height > 0 ? iconHeight / height : 1.0f;
        icon_->transform().SetLocalScale({scale, scale, 1});
    }
}

}  // namespace Core::Common
