/*
 * Shows the coin balance and opens the shop on a tap. Awake finds the text and button or builds
 * them, Start writes the first number and hooks up the tap, and UpdateUI animates later changes.
 * The number comes from the loaded records each time it is written, so the wallet has to change
 * before a refresh is asked for.
 */
#include "economy/currency/CoinsBox.h"

#include "ads/AdsManager.h"
#include "economy/config/SystemConfig.h"
#include "economy/currency/LoadedRecords.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "utility/SceneInstance.h"
#include "utility/StringHelper.h"
#include "utility/UiBuilder.h"

using namespace engine;
using Utility::UiBuilder;

namespace Core::Currency {

PONDLET_REGISTER_COMPONENT(CoinsBox)

void CoinsBox::Awake() {
    if (GameObject* g = gameObject()->Find("Image/Gems")) amount_ = g->GetComponent<Text>();
    if (GameObject* g = gameObject()->Find("Button")) button_ = g->GetComponent<Button>();
    // One missing part is enough to build both, and the built pair replaces whichever was found.
    if (!amount_ || !button_) Build();
    // A copy inside a dialog must not take Instance, or the map's refreshes would go to it.
    if (IsMapBox()) Utility::SceneInstance::Claim(Instance, this);
}

void CoinsBox::Build() {
    // A pill of the panel art with the coin at its left end and the count beside it.
    if (!gameObject()->GetComponent<RectTransform>())
        gameObject()->AddComponent<RectTransform>()->SetSizeDelta({320, 110});
    GameObject* image = UiBuilder::Stretch(gameObject(), "Image")->gameObject();
    UiBuilder::Slice(image->AddComponent<Image>(), "Sprites/panel");
    image->GetComponent<Image>()->raycastTarget = false;
    UiBuilder::Picture(image, "Icon", "Sprites/coin", {0, 0.5f}, {52, 0}, {96, 96});
    amount_ = UiBuilder::Label(image, "Gems", {0.5f, 0.5f}, {40, 0}, {220, 90}, 56);
    GameObject* hit = UiBuilder::Stretch(gameObject(), "Button")->gameObject();
    hit->AddComponent<Image>()->SetColor({1, 1, 1, 0});
    button_ = hit->AddComponent<Button>();
}

void CoinsBox::Start() {
    ShowAmount();
    button_->onClick.Subscribe([] {
        Core::AdsManager::AdsManager::SetEventLog("btn_home_coins_box");
        if (openShop) openShop();
    });
}

void CoinsBox::OnDestroy() {
    Utility::SceneInstance::Release(Instance, this);
}

bool CoinsBox::BumpsHere() const {
    return !IsMapBox() || SceneManager::activeSceneName() == "map";
}

void CoinsBox::ShowAmount() {
    Storage::DataManager* records = LoadedRecords();
    if (amount_ && records)
        amount_->SetText(Utility::StringHelper::NumberToShortString(records->User.Coins));
}

void CoinsBox::UpdateUI() {
    if (!BumpsHere()) return;
    Transform& t = transform();
    // Both halves have this object as target, so one call ends whichever is running before a new
    // bump takes the scale over.
    Tweens::Kill(gameObject(), true);
    const float time = Config::SystemConfig::CoinsBoxUpdateZoomTime;
    // The new number appears at the peak of the bump, 0.15 s in; shrinking back takes as long
    // again, 0.3 s in all.
    Tweens::Scale(t, 1.1f, time).SetTarget(gameObject()).OnComplete([this, time] {
        Tweens::Scale(transform(), 1.0f, time).SetTarget(gameObject());
        ShowAmount();
    });
}

}  // namespace Core::Currency
