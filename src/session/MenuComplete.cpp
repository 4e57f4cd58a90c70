/*
 * Hides the stars and zeroes the score whenever the win menu is enabled, then on Show runs two
 * coroutines side by side, one revealing stars and one counting the score. Show must follow
 * enabling, since OnEnable would wipe what it displays. Awake finds the label and stars by path,
 * so those children have to exist first.
 */
#include "session/MenuComplete.h"

#include "economy/vibration/VibrationManager.h"
#include "economy/vibration/VibrationTypes.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "session/LevelManager.h"
#include "shared/SoundBase.h"
#include "utility/Utils.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(MenuComplete)

void MenuComplete::Awake() {
    if (GameObject* g = gameObject()->Find("Image/Score")) scores = g->GetComponent<Text>();
    // A list filled beforehand is kept. A path that is not found adds no entry, so later stars
    // move up a slot.
    if (stars.empty())
        for (const char* path : {"Image/Stars/Star1", "Image/Stars/Star2", "Image/Stars/Star3"})
            if (GameObject* g = gameObject()->Find(path)) stars.emplace_back(g);
}

void MenuComplete::OnEnable() {
    if (scores) scores->SetText("0");
    for (auto& star : stars)
        if (star) star->SetActive(false);
}

void MenuComplete::Show() {
    StartCoroutine(StarsRoutine());
    StartCoroutine(ScoreRoutine());
    // A score label with its own canvas is lifted above the effects of the win.
    if (GameObject* g = gameObject()->Find("Image/Score text"))
        if (g->GetComponent<engine::Canvas>()) Utility::Utils::SetLayerOrder(&g->transform(), "UI", 2222);
}

Routine MenuComplete::StarsRoutine() {
    // Without a LevelManager no star is shown.
    const int earned = LevelManager::Instance ? LevelManager::Instance->stars : 0;
    for (int i = 0; i < earned && i < static_cast<int>(stars.size()); ++i) {
        GameObject* star = stars[static_cast<size_t>(i)].get();
        if (star) {
            star->SetActive(true);
            star->transform().SetAsLastSibling();
            star->transform().SetLocalScale({0.3f, 0.3f, 1});
            Tweens::Scale(star->transform(), 1.0f, 0.35f).SetEase(Ease::OutBack).SetTarget(star);
        }
        // Sound, vibration and pause also run for an empty star reference, so the rhythm follows
        // the earned count.
        if (SoundBase::Instance && static_cast<size_t>(i) < SoundBase::Instance->star.size())
            SoundBase::Instance->PlaySound(SoundBase::Instance->star[static_cast<size_t>(i)]);
        Core::Vibration::VibrationManager::RunHaptic(
            Core::Vibration::VibrationTypes::ClaimReward);
        co_await WaitForSeconds(kStarGap);
    }
}

Routine MenuComplete::ScoreRoutine() {
    const int score = LevelManager::Score;
    // A score of 250 shows 0, 100 and 200; the line after the loop then writes the exact 250.
    for (int n = 0; n <= score; n += kScoreStep) {
        if (scores) scores->SetText(std::to_string(n));
        co_await WaitForSeconds(0.00001f);
    }
    if (scores) scores->SetText(std::to_string(score));
}
