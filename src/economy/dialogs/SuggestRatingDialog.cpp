/*
 * Builds the rating prompt and turns a tap on a star, or on the rate button, into a stored rating.
 * Awake collects the buttons by path, Start subscribes to them, and both kinds of tap end in Rate,
 * which recolours the stars, may open a web page and then calls Hide. Hide is the one place that
 * writes to the records, so a close without a choice passes through the same storing step. Start
 * relies on the pointers Awake has gathered.
 */
#include "economy/dialogs/SuggestRatingDialog.h"

#include "ads/AdsManager.h"
#include "economy/currency/LoadedRecords.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/UrlOpener.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shared/ServiceSettings.h"
#include "utility/SceneInstance.h"
#include "utility/UiBuilder.h"

using namespace engine;
using Core::Config::ServiceSettings;
using Utility::UiBuilder;

namespace Core::Common {

PONDLET_REGISTER_COMPONENT(SuggestRatingDialog)

void SuggestRatingDialog::Awake() {
    BaseDialog::Awake();
    Utility::SceneInstance::Claim(Instance, this);
    if (GameObject* g = gameObject()->Find("Image/BtnRate")) rate_ = g->GetComponent<Button>();
    // The order of the children decides what a star is worth: the first button found counts as one
    // star, the second as two. Children without a Button are skipped and take no number.
    if (GameObject* grid = gameObject()->Find("Image/StarGrid"))
        for (auto& child : grid->children())
            if (auto* b = child->GetComponent<Button>()) stars_.push_back(b);
}

void SuggestRatingDialog::OnDestroy() {
    Utility::SceneInstance::Release(Instance, this);
}

void SuggestRatingDialog::BuildContent(GameObject* panel) {
    BaseDialog::BuildContent(panel);
    UiBuilder::Label(panel, "Title", {0.5f, 1}, {0, -120}, {760, 110}, 72, "Enjoying Pondlet?");
    UiBuilder::Label(panel, "Message", {0.5f, 1}, {0, -230}, {760, 80}, 42,
                     "Tap a star to rate the game");
    GameObject* grid =
        UiBuilder::Rect(panel, "StarGrid", {0.5f, 0.5f}, {0, 20}, {760, 150})->gameObject();
    for (int i = 0; i < 5; ++i) {
        // Offsets run from -300 to 300 in steps of 150, so the middle star (i = 2) sits at 0 and
        // stars 136 wide keep a gap of 14.
        GameObject* star = UiBuilder::Rect(grid, "Star" + std::to_string(i + 1), {0.5f, 0.5f},
                                           {(i - 2) * 150.0f, 0}, {136, 136})
                               ->gameObject();
        auto* image = star->AddComponent<Image>();
        image->SetSprite(Sprite::Load("Sprites/star_grey"));
        image->preserveAspect = true;
        star->AddComponent<Button>();
    }
    MakeButton(panel, "BtnRate", "Sprites/button_green", "RATE", {0.5f, 0}, {0, 150}, {420, 140});
}

void SuggestRatingDialog::Start() {
    BaseDialog::Start();
    for (std::size_t i = 0; i < stars_.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        // n is captured by value because each handler needs its own star number after the loop has
        // ended.
        stars_[i]->onClick.Subscribe([this, n] {
            Core::AdsManager::AdsManager::SetEventLog("btn_rating_star_index_" + std::to_string(n));
            Rate(n);
        });
    }
    if (rate_)
        rate_->onClick.Subscribe([this] {
            Core::AdsManager::AdsManager::SetEventLog("btn_rating_rate");
            Rate(5);
        });
}

void SuggestRatingDialog::ShowChosen(int stars) {
    // Stars with an index below the count are lit: for 3, indices 0 to 2 turn bright and 3 and 4
    // turn grey, which also undoes an earlier, higher choice.
    for (std::size_t i = 0; i < stars_.size(); ++i)
        if (auto* image = stars_[i]->gameObject()->GetComponent<Image>())
            image->SetSprite(
                Sprite::Load(static_cast<int>(i) < stars ? "Sprites/star" : "Sprites/star_grey"));
}

void SuggestRatingDialog::Rate(int stars) {
    // Must be set before Hide, which stores this field and not the argument.
    starPlayerRateThisGame = stars;
    ShowChosen(stars);
    if (stars > 3) {
        auto* records = Currency::LoadedRecords();
        // Without loaded records an empty address is passed, and RatingAddress answers that with
        // the store page.
        UrlOpener::Open(RatingAddress(records ? records->GameRemoteConfig.RatingUrl : ""));
    }
    Hide();
}

void SuggestRatingDialog::Hide() {
    // A second call on a closed dialog stops here, so the rating is not stored again.
    if (!IsOpen()) return;
    if (auto* records = Currency::LoadedRecordsFor("storing the rating"))
        records->Common.PlayerRateTheGame(starPlayerRateThisGame);
    BaseDialog::Hide();
}

std::string SuggestRatingDialog::RatingAddress(const std::string& configured) {
    if (configured.starts_with("https://") && UrlOpener::IsOpenable(configured)) return configured;
    return Config::ServiceSettings::Current().storePageUrl;
}

}  // namespace Core::Common
