/*
 * Introduces the level's target on a panel that closes itself. Awake collects the target panels by
 * name or builds them, and each OnEnable fills them through InitTargets and starts the grow tween.
 * Update then watches the game status and, once it is no longer WaitForPopup, shrinks the panel
 * and deactivates it. Both tweens carry the object as their target, so that one can cancel the
 * other.
 */
#include "session/PrePlay.h"

#include <string>

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "session/LevelManager.h"
#include "utility/UiBuilder.h"

using namespace engine;
using Utility::UiBuilder;

PONDLET_REGISTER_COMPONENT(PrePlay)

namespace {
void Show(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

void PrePlay::Awake() {
    auto child = [this](const char* name) { return gameObject()->Find(name); };
    ingrObject = child("Ingredients");
    blocksObject = child("Blocks");
    scoreTargetObject = child("ScoreTarget");
    cage = child("Cage");
    bomb = child("Bomb");
    items = child("Items");
    diamond = child("Diamond");
    // Either of these two panels is enough to count as the scene's own layout. Build is then
    // skipped and title_, diamondText_ and scoreText_ stay null, which is why InitTargets tests
    // them before writing.
    if (!diamond && !scoreTargetObject) Build();
}

void PrePlay::Build() {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();
    rt->SetSizeDelta({820, 460});
    rt->SetAnchoredPosition({0, 380});
    panel_ = UiBuilder::Stretch(gameObject(), "Panel")->gameObject();
    auto* back = panel_->AddComponent<Image>();
    UiBuilder::Slice(back, "Sprites/panel");
    back->raycastTarget = false;
    title_ = UiBuilder::Label(panel_, "Title", {0.5f, 1}, {0, -90}, {700, 110}, 80);
    // Every target panel gets the same place and size; InitTargets decides which of them are
    // active.
    auto target = [this](const char* name) {
        return UiBuilder::Rect(panel_, name, {0.5f, 0.5f}, {0, -60}, {700, 200})->gameObject();
    };
    diamond = target("Diamond");
    UiBuilder::Picture(diamond, "Icon", "Sprites/diamond", {0.5f, 0.5f}, {-150, 0}, {150, 150});
    diamondText_ = UiBuilder::Label(diamond, "Text", {0.5f, 0.5f}, {50, 0}, {240, 120}, 84);
    scoreTargetObject = target("ScoreTarget");
    scoreText_ = UiBuilder::Label(scoreTargetObject, "Text", {0.5f, 0.5f}, {0, 0}, {700, 120}, 60);
    ingrObject = target("Ingredients");
    UiBuilder::Rect(ingrObject, "Ingr1", {0.5f, 0.5f}, {0, 0}, {100, 100});
    UiBuilder::Rect(ingrObject, "Ingr2", {0.5f, 0.5f}, {0, 0}, {100, 100});
    blocksObject = target("Blocks");
    cage = target("Cage");
    bomb = target("Bomb");
    items = target("Items");
}

void PrePlay::OnEnable() {
    leaving_ = false;
    InitTargets();
    // A shrink still running from the last closing would end by deactivating the panel just shown,
    // so it is stopped before the scale is reset.
    Tweens::Kill(gameObject());
    transform().SetLocalScale(Vector3::one() * 0.8f);
    Tweens::Scale(transform(), 1.0f, PopTime).SetEase(Ease::OutBack).SetTarget(gameObject());
}

void PrePlay::InitTargets() {
    // All panels start hidden, so nothing stays on from an earlier showing, and without a session
    // none is shown.
    for (GameObject* g : {ingrObject, blocksObject, scoreTargetObject, cage, bomb, items, diamond})
        Show(g, false);
    if (ingrObject) {
        GameObject* one = ingrObject->Find("Ingr1");
        GameObject* two = ingrObject->Find("Ingr2");
        // The two pictures are switched on inside a parent that is still hidden; they appear only
        // if the COLLECT case shows it.
        Show(one, true);
        Show(two, true);
        if (one)
            one->transform().SetLocalPosition({-74.37f, one->transform().localPosition().y, 0});
        if (two) two->transform().SetLocalPosition({50.1f, two->transform().localPosition().y, 0});
    }
    LevelManager* lm = LevelManager::Instance;
    if (!lm) return;
    if (title_) title_->SetText("LEVEL " + std::to_string(lm->currentLevel));
    switch (lm->target) {
        case Target::DIAMONDS:
            Show(diamond, true);
            Show(ingrObject, false);
            Show(blocksObject, false);
            Show(scoreTargetObject, false);
            if (diamondText_) diamondText_->SetText("x " + std::to_string(lm->TotalCollect()));
            break;
        case Target::COLLECT:
            Show(ingrObject, true);
            break;
        case Target::ITEMS:
            Show(items, true);
            break;
        case Target::CAGES:
            Show(cage, true);
            break;
        case Target::BOMBS:
            Show(bomb, true);
            break;
        // Any target without a case of its own is presented as a score to reach.
        default:
            Show(scoreTargetObject, true);
            if (scoreText_)
                scoreText_->SetText("Reach " + std::to_string(lm->GetScoresOfTargetStars()) +
                                    " points");
            break;
    }
    // Blocks are independent of the switch: a level with targetBlocks above 0 shows this panel
    // beside that of its target.
    if (lm->targetBlocks > 0) Show(blocksObject, true);
}

void PrePlay::Update() {
    LevelManager* lm = LevelManager::Instance;
    // leaving_ lets the shrink start once per showing; without it each frame after the
    // introduction would start another tween.
    if (leaving_ || !lm || lm->gameStatus() == GameState::WaitForPopup) return;
    // The introduction is over: the panel makes way for play.
    leaving_ = true;
    GameObject* self = gameObject();
    // The object is deactivated only on completion, since doing it sooner would hide the panel
    // before the 0.25 seconds of shrinking were seen.
    Tweens::Scale(transform(), 0.0f, PopTime)
        .SetEase(Ease::InBack)
        .SetTarget(self)
        .OnComplete([self] { self->SetActive(false); });
}
