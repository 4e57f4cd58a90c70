/*
 * Builds a reward tile from code, fills it with a picture and an amount, and hides the picture
 * when its coins or heart set off for the wallet. Create makes the children and adds the component
 * last; Awake then finds the text and picture by name. The owner calls Fill first and may call one
 * of the Run methods later, which hands the picture's position to WalletCollection for the flight.
 */
#include "economy/reward/RewardItemUI.h"

#include "economy/config/SystemConfig.h"
#include "economy/reward/WalletCollection.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "utility/StringHelper.h"
#include "utility/UiBuilder.h"

using namespace engine;
using Utility::UiBuilder;

namespace Core::Reward {

PONDLET_REGISTER_COMPONENT(RewardItemUI)

namespace {
// The tile's rectangle is twice the spacing of two tiles wide: tiles stand side by side one
// half-width apart.
constexpr Vector2 kTileSize{640, 520};
// Used for both width and height, so the picture starts as a 230 by 230 square.
constexpr float kPictureHeight = 230.0f;
constexpr Color kGlow{1.0f, 0.86f, 0.45f, 0.85f};

/// A ring of light that turns slowly for as long as the tile lives.
void Spin(GameObject* g, float degreesPerSecond) {
    // A turn of 360 degrees at 40 per second takes 9 s. Linear easing keeps the speed even, so no
    // pause shows where one turn meets the next.
    Tweens::To([g] { return g->transform().localRotation(); },
               [g](float a) { g->transform().SetLocalRotation(a); }, 360.0f,
               360.0f / degreesPerSecond)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental)
        .SetUpdate(true)
        .SetTarget(g);
}
}  // namespace

RewardItemUI* RewardItemUI::Create(GameObject* parent) {
    GameObject* tile =
        UiBuilder::Rect(parent, "RewardItem", {0.5f, 0.5f}, {0, 0}, kTileSize)->gameObject();
    GameObject* effect =
        UiBuilder::Rect(tile, "RewardEffect", {0.5f, 0.5f}, {0, 40}, {420, 420})->gameObject();
    Image* circle =
        UiBuilder::Picture(effect, "Circle", "Sprites/glow", {0.5f, 0.5f}, {0, 0}, {420, 420});
    circle->SetColor(kGlow);
    // Star and ring hang under one object, so a single tween turns both.
    GameObject* around =
        UiBuilder::Rect(effect, "LightAround", {0.5f, 0.5f}, {0, 0}, {400, 400})->gameObject();
    UiBuilder::Picture(around, "Star", "Sprites/spark", {0.5f, 0.5f}, {0, 0}, {400, 400});
    UiBuilder::Picture(around, "Circle", "Sprites/blast_ring", {0.5f, 0.5f}, {0, 0}, {330, 330})
        ->SetColor({1, 1, 1, 0.5f});
    Spin(around, 40.0f);
    Spin(circle->gameObject(), -20.0f);
    // Awake looks up "RewardImage" and "TextAmount" by these names. The coin only stands in until
    // Fill sets the reward's own sprite.
    UiBuilder::Picture(tile, "RewardImage", "Sprites/coin", {0.5f, 0.5f}, {0, 40},
                       {kPictureHeight, kPictureHeight});
    UiBuilder::Label(tile, "TextAmount", {0.5f, 0.5f}, {0, -180}, {500, 110}, 84);
    // Added last, so that Awake cannot run before the children exist and leave both pointers null.
    return tile->AddComponent<RewardItemUI>();
}

void RewardItemUI::Awake() {
    if (GameObject* g = gameObject()->Find("TextAmount")) amount_ = g->GetComponent<Text>();
    if (GameObject* g = gameObject()->Find("RewardImage")) image_ = g->GetComponent<Image>();
}

std::string RewardItemUI::AmountText(double amount) {
    // A single unit shows its picture without a number; the comparison is exact, so 1.5 is still
    // written out.
    return amount == 1.0 ? std::string() : Utility::StringHelper::NumberToShortString(amount);
}

void RewardItemUI::Fill(const RewardDetail& detail) {
    if (amount_) amount_->SetText(AmountText(detail.Amount));
    if (!image_) return;
    image_->SetSprite(detail.GetSprite());
    // Brings the picture back in case a Run method has hidden it.
    image_->gameObject()->SetActive(true);
}

void RewardItemUI::RunCoinAnimation() {
    if (!image_) return;
    // Hidden so that the picture seems to leave the tile, even when there is no wallet to fly to.
    // Its position can still be read afterwards.
    image_->gameObject()->SetActive(false);
    if (WalletCollection::Instance)
        WalletCollection::Instance->AnimateCoins(image_->transform().position(),
                                                 Config::SystemConfig::ClaimRewardCoinsMoveTime);
    else
        Debug::Log("no wallet in this scene: the coins do not fly");
}

// Works like RunCoinAnimation, but the wallet is given only the start position and no duration.
void RewardItemUI::RunHeartAnimation() {
    if (!image_) return;
    image_->gameObject()->SetActive(false);
    if (WalletCollection::Instance)
        WalletCollection::Instance->AnimateHart(image_->transform().position());
    else
        Debug::Log("no wallet in this scene: the heart does not fly");
}

}  // namespace Core::Reward
