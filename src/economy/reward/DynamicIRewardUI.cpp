/*
 * Finds or builds a picture and a text, then fills them from a reward and scales the whole
 * element. Awake sets picture_ and amount_; UpdateUI skips whichever is null and may be called
 * again with another reward or size.
 */
#include "economy/reward/DynamicIRewardUI.h"

#include "economy/reward/RewardItemUI.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "utility/UiBuilder.h"

using namespace engine;
using Utility::UiBuilder;

namespace Core::Reward {

PONDLET_REGISTER_COMPONENT(DynamicIRewardUI)

void DynamicIRewardUI::Awake() {
    if (GameObject* g = gameObject()->Find("Reward")) picture_ = g->GetComponent<Image>();
    if (GameObject* g = gameObject()->Find("Amount")) amount_ = g->GetComponent<Text>();
    // If either part is missing, both are built and the fields point to the new ones.
    if (picture_ && amount_) return;
    if (!gameObject()->GetComponent<RectTransform>())
        gameObject()->AddComponent<RectTransform>()->SetSizeDelta({originSize, originSize});
    picture_ = UiBuilder::Picture(gameObject(), "Reward", "Sprites/coin", {0.5f, 0.5f}, {0, 10},
                                  {originSize, originSize});
    amount_ = UiBuilder::Label(gameObject(), "Amount", {0.5f, 0}, {0, -20}, {220, 70}, 52);
}

void DynamicIRewardUI::UpdateUI(const RewardDetail& detail, float size) {
    if (picture_) {
        picture_->SetSprite(detail.GetSprite());
        // Any picture stands originSize tall, keeping its shape.
        auto* rt = picture_->GetComponent<RectTransform>();
        const auto& sprite = picture_->sprite();
        // A sprite of 200 by 100 gives aspect 2 and a picture of 300 by 150; no sprite or a height
        // of 0 gives a square.
        const float aspect =
            sprite && sprite->rect().height > 0 ? sprite->rect().width / sprite->rect().height : 1;
        rt->SetSizeDelta({originSize * aspect, originSize});
    }
    if (amount_) amount_->SetText(RewardItemUI::AmountText(detail.Amount));
    // A size of 75 gives a scale of 0.5, which shrinks picture and text together.
    transform().SetLocalScale(Vector3::one() * (size / originSize));
}

}  // namespace Core::Reward
