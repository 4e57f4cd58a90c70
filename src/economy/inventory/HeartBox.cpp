/*
 * Shows the heart count with its countdown and drives the regeneration of hearts while it is
 * updated. Awake finds the texts and the button or builds them, and Start connects the tap. From
 * then on Update asks HeartRegeneration::Tick for earned hearts, plays a bump if there were any,
 * and rewrites the texts from the records. Nothing is counted here: the records hold the hearts
 * and the start time, and the box skips its work while they are not loaded.
 */
#include "economy/inventory/HeartBox.h"

#include <string>

#include "ads/AdsManager.h"
#include "economy/config/SystemConfig.h"
#include "economy/currency/LoadedRecords.h"
#include "economy/inventory/HeartRegeneration.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shared/SoundBase.h"
#include "utility/SceneInstance.h"
#include "utility/UiBuilder.h"

using namespace engine;
using Utility::UiBuilder;

namespace Core::Inventory {

PONDLET_REGISTER_COMPONENT(HeartBox)

namespace {
// Update comes through here every frame, so an unchanged text is left alone. A null text is
// ignored.
void SetIfChanged(Text* text, const std::string& value) {
    if (text && text->text() != value) text->SetText(value);
}
}  // namespace

void HeartBox::Awake() {
    auto text = [this](const char* path) -> Text* {
        GameObject* g = gameObject()->Find(path);
        return g ? g->GetComponent<Text>() : nullptr;
    };
    hearts_ = text("Image/Lifes");
    timer_ = text("Image/LifesTimer");
    if (GameObject* g = gameObject()->Find("Button")) button_ = g->GetComponent<Button>();
    // One missing piece is enough to build the whole layout, and Build then replaces all three
    // pointers. Start uses button_ without a check, so it must be set by the end of Awake.
    if (!hearts_ || !timer_ || !button_) Build();
    // Boxes that answer false to IsMapBox, such as the one in the shop dialog, must not take over
    // Instance.
    if (IsMapBox()) Utility::SceneInstance::Claim(Instance, this);
}

void HeartBox::Build() {
    // A pill of the panel art: the heart with the count on it at the left, the countdown beside.
    if (!gameObject()->GetComponent<RectTransform>())
        gameObject()->AddComponent<RectTransform>()->SetSizeDelta({340, 110});
    GameObject* image = UiBuilder::Stretch(gameObject(), "Image")->gameObject();
    auto* back = image->AddComponent<Image>();
    UiBuilder::Slice(back, "Sprites/panel");
    back->raycastTarget = false;
    UiBuilder::Picture(image, "Icon", "Sprites/heart", {0, 0.5f}, {56, 0}, {104, 104});
    hearts_ = UiBuilder::Label(image, "Lifes", {0, 0.5f}, {56, 2}, {90, 80}, 48);
    timer_ = UiBuilder::Label(image, "LifesTimer", {0.5f, 0.5f}, {50, 0}, {210, 90}, 50);
    GameObject* hit = UiBuilder::Stretch(gameObject(), "Button")->gameObject();
    // Zero alpha keeps this image invisible while it still gives the button an area to tap. The
    // background picture has its raycastTarget off and takes no taps.
    hit->AddComponent<Image>()->SetColor({1, 1, 1, 0});
    button_ = hit->AddComponent<Button>();
}

void HeartBox::Start() {
    button_->onClick.Subscribe([this] { OnTap(); });
    CalculateAndUpdate();
}

void HeartBox::OnEnable() {
    // The handler captures this, so the token is kept for OnDisable to end the subscription.
    // Overrides of OnEnable have to call this one, or the box misses the event.
    fullToken_ = Storage::UserInventory::OnHeartsFull.Subscribe([this] {
        if (IsMapBox()) SetFullHeart();
    });
}

void HeartBox::OnDisable() {
    Storage::UserInventory::OnHeartsFull.Unsubscribe(fullToken_);
}

void HeartBox::OnDestroy() {
    Utility::SceneInstance::Release(Instance, this);
}

void HeartBox::OnTap() {
    // Logging and the click sound come before the checks, so a tap at full hearts is still logged
    // and heard.
    Core::AdsManager::AdsManager::SetEventLog("btn_home_heart_box");
    if (SoundBase::Instance) SoundBase::Instance->PlaySound(SoundBase::Instance->click);
    Storage::DataManager* records = Currency::LoadedRecords();
    if (records && records->UserInventory.HeartCounter < records->GameRemoteConfig.MaxHeart &&
        openShop)
        openShop();
}

void HeartBox::Update() {
    Storage::DataManager* records = Currency::LoadedRecords();
    if (!records) return;
    auto& inventory = records->UserInventory;
    const auto& tuning = records->GameRemoteConfig;
    // Granting comes before the texts are written, so a new heart and the restarted countdown show
    // in the same frame.
    if (inventory.HeartCounter < tuning.MaxHeart &&
        HeartRegeneration::Tick(inventory, tuning, Storage::Clock::Now()) > 0)
        UpdateHeartCounter();
    CalculateAndUpdate();
}

void HeartBox::ShowHearts() {
    if (Storage::DataManager* records = Currency::LoadedRecords())
        SetIfChanged(hearts_, std::to_string(records->UserInventory.HeartCounter));
}

void HeartBox::CalculateAndUpdate() {
    Storage::DataManager* records = Currency::LoadedRecords();
    if (!records) return;
    ShowHearts();
    SetIfChanged(timer_,
                 HeartRegeneration::CountdownText(records->UserInventory, records->GameRemoteConfig,
                                                  Storage::Clock::Now()));
}

void HeartBox::SetFullHeart() {
    SetIfChanged(timer_, "Full");
}

bool HeartBox::BumpsHere() const {
    // A box that is not the map box may bump in any scene.
    return !IsMapBox() || SceneManager::activeSceneName() == "map";
}

void HeartBox::UpdateHeartCounter() {
    if (!BumpsHere()) return;
    // Both tweens below are tagged with this game object so that this call can find them. Without
    // it, two quick changes would leave tweens competing over the same scale.
    Tweens::Kill(gameObject(), true);
    const float time = Config::SystemConfig::CoinsBoxUpdateZoomTime;
    // Grows to 1.1, then shrinks back to 1.0 over the same time; the count is written at the peak.
    Tweens::Scale(transform(), 1.1f, time).SetTarget(gameObject()).OnComplete([this, time] {
        Tweens::Scale(transform(), 1.0f, time).SetTarget(gameObject());
        ShowHearts();
    });
}

}  // namespace Core::Inventory
