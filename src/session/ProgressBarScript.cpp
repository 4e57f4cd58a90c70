/*
 * Drives the fill of the score bar and sets the star markers along it. OnEnable finds the fill
 * image, empties it and subscribes to the level's loading, since PrepareStars needs that level's
 * star scores. OnDisable drops the subscription, so each enabling holds just one.
 */
#include "session/ProgressBarScript.h"

#include <algorithm>

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "session/LevelManager.h"
#include "utility/SceneInstance.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(ProgressBarScript)

void ProgressBarScript::OnEnable() {
    Utility::SceneInstance::Claim(Instance, this);
    if (GameObject* fill = gameObject()->Find("Fill")) slider = fill->GetComponent<Image>();
    maxWidth = 1.0f;
    ResetBar();
    loadedToken_ = LevelManager::OnLevelLoaded.Subscribe([this] { PrepareStars(); });
}

void ProgressBarScript::OnDisable() {
    LevelManager::OnLevelLoaded.Unsubscribe(loadedToken_);
}

void ProgressBarScript::OnDestroy() {
    Utility::SceneInstance::Release(Instance, this);
}

void ProgressBarScript::ResetBar() {
    UpdateDisplay(0.0f);
}

void ProgressBarScript::UpdateDisplay(float value) {
    if (slider) slider->SetFillAmount(value);
}

void ProgressBarScript::AddValue(float value) {
    if (!slider) return;
    // With maxWidth at 1 the scaling cancels out: a fill of 0.25 plus 0.1 gives 0.35. A negative
    // value can lower the bar, but not below 0.
    UpdateDisplay(std::max(0.0f, slider->fillAmount() * 100.0f / maxWidth / 100.0f + value));
}

// A true answer also empties the bar, so a second call straight after gives false.
bool ProgressBarScript::IsFull() {
    if (!slider || slider->fillAmount() < maxWidth) return false;
    ResetBar();
    return true;
}

float ProgressBarScript::MarkerX(float width, int score, int star3) {
    // Whole percents, rounded down: score 1000 of star3 3000 is 33, which on a width of 400 gives
    // 132 - 200 = -68. A star3 of 0 puts the marker at the left end and avoids dividing by zero.
    const int percent = star3 == 0 ? 0 : score * 100 / star3;
    return width * static_cast<float>(percent) / 100.0f - width / 2.0f;
}

void ProgressBarScript::PrepareStars() {
    LevelManager* lm = LevelManager::Instance;
    if (!lm) return;
    auto* rt = gameObject()->GetComponent<RectTransform>();
    const float w = rt ? rt->sizeDelta().x : 0.0f;
    const int scores[2] = {lm->star1, lm->star2};
    for (int i = 0; i < 2; ++i) {
        if (!stars[i]) continue;
        Vector3 p = stars[i]->transform().localPosition();
        stars[i]->transform().SetLocalPosition({MarkerX(w, scores[i], lm->star3), p.y, 0});
    }
    // Each marker starts the level with its first child hidden.
    for (GameObject* marker : stars)
        if (marker && !marker->children().empty()) marker->children().front()->SetActive(false);
}
