/*
 * Completes the level's HUD and keeps its numbers current. Awake looks for the limit, score and
 * diamond texts by name and calls Build, which creates just the missing ones; it then adds the
 * hidden message and, if the star panel exists, the star bar. LateUpdate compares the
 * LevelManager's values with those last shown, and Show rewrites a text only when its value
 * differs. The limit number itself is not written here: its text gets a Moves component, and
 * LateUpdate changes only the caption above it.
 */
#include "session/MinimalHud.h"

#include <algorithm>

#include "economy/dialogs/ButtonClickEvent.h"
#include "economy/dialogs/SettingsDialog.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/Tween.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "session/Counter_.h"
#include "session/LevelManager.h"
#include "session/Moves.h"
#include "session/ProgressBarScript.h"
#include "session/TargetGUI.h"
#include "shared/SoundBase.h"
#include "utility/Accessibility.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(MinimalHud)

namespace {
constexpr Color kCheck{0.17f, 0.71f, 0.45f, 1.0f};
constexpr Color kOutline{0.08f, 0.12f, 0.16f, 1.0f};
constexpr float kOutlineWidth = 5.0f;
constexpr float kBumpTime = 0.2f;
constexpr float kBumpStrength = 0.5f;
constexpr float kBarWidth = 600.0f;

// Searches depth first, starting with the root itself, and returns the first match. With duplicate
// names, the one in the earlier branch wins.
GameObject* FindByName(GameObject* root, const std::string& name) {
    if (root->name() == name) return root;
    for (auto& child : root->children())
        if (GameObject* found = FindByName(child.get(), name)) return found;
    return nullptr;
}

// Both anchors are set to the same point, so the size delta is the actual size. With the pivot in
// the middle, position gives the centre of the element.
RectTransform* Place(GameObject* g, Vector2 anchor, Vector2 position, Vector2 size) {
    auto* rt = g->GetComponent<RectTransform>();
    if (!rt) rt = g->AddComponent<RectTransform>();
    rt->SetAnchorMin(anchor);
    rt->SetAnchorMax(anchor);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}
}  // namespace

void MinimalHud::Serialize(Fields& f) {
    f("barHeight", barHeight);
}

// Extra diamonds do not push the count below zero: 12 collected of 10 gives 0.
int MinimalHud::DiamondsLeft(int total, int collected) {
    return std::max(0, total - collected);
}

void MinimalHud::Awake() {
    auto text = [this](const char* name) -> Text* {
        GameObject* g = FindByName(gameObject(), name);
        return g ? g->GetComponent<Text>() : nullptr;
    };
    limit_ = text(LimitName);
    score_ = text(ScoreName);
    diamonds_ = text(DiamondsName);
    // One missing text is enough to call Build, which tests each again and leaves those already
    // found alone.
    if (!limit_ || !score_ || !diamonds_) Build();
    // Has to follow Build, which may have just created limit_. The check avoids a second Moves on
    // a text that already carries one.
    if (limit_ && !limit_->GetComponent<Moves>()) limit_->gameObject()->AddComponent<Moves>();
    if (!FindByName(gameObject(), NoMoreMatchesName)) BuildNoMoreMatches();
    // The star panel is looked up but not created. Without it there is no star bar, level number
    // or settings button, since BuildStarBar adds all three; a panel that already has a
    // "ProgressBar" is left as it is.
    if (GameObject* panel = gameObject()->Find(StarsPanelPath))
        if (!panel->Find("ProgressBar")) BuildStarBar(panel);
}

void MinimalHud::BuildStarBar(GameObject* panel) {
    // The bar lies under the star markers, which the session lights as the stars are earned.
    GameObject* bar =
        Place(GameObject::Create("ProgressBar", panel), {0.5f, 0.0f}, {0, 50}, {kBarWidth, 44})
            ->gameObject();
    bar->transform().SetSiblingIndex(0);
    auto* track = bar->AddComponent<Image>();
    track->SetSprite(Sprite::Load("Sprites/panel"));
    track->type = Image::Type::Sliced;
    track->SetColor({0.25f, 0.2f, 0.15f, 0.85f});
    track->raycastTarget = false;
    GameObject* fillObject = GameObject::Create("Fill", bar);
    auto* rt = fillObject->AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    // The anchors span the track, so the negative delta shrinks the fill to 586 by 30 within the
    // 600 by 44 bar and leaves a rim of the track visible.
    rt->SetSizeDelta({-14, -14});
    auto* fill = fillObject->AddComponent<Image>();
    fill->SetSprite(Sprite::Load("Sprites/star_bar_fill"));
    // A filled image is revealed by its fill amount, not resized. Starting at 0 keeps the bar
    // empty until the amount is raised.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->SetFillAmount(0.0f);
    fill->raycastTarget = false;
    auto* script = bar->AddComponent<ProgressBarScript>();
    // The markers belong to the panel and may be absent, and a single star may be missing too,
    // hence the check on the third one before it is moved.
    if (GameObject* markers = panel->Find("Stars")) {
        for (int i = 0; i < 3; ++i)
            script->stars[i] = markers->Find("Star" + std::to_string(i + 1));
        // The third star stands at the end of the bar.
        if (script->stars[2]) script->stars[2]->transform().SetLocalPosition({kBarWidth / 2, 0, 0});
    }
    Text* level = MakeText(panel, LevelName, {0.0f, 0.0f}, {140, 50}, {240, 70}, 44);
    level->gameObject()->AddComponent<Counter_>();
    BuildSettingsButton(panel);
}

void MinimalHud::BuildSettingsButton(GameObject* panel) {
    GameObject* g =
        Place(GameObject::Create(SettingsButtonName, panel), {1.0f, 0.0f}, {-90, 50}, {104, 104})
            ->gameObject();
    auto* face = g->AddComponent<Image>();
    face->SetSprite(Sprite::Load("Sprites/button_grey"));
    face->type = Image::Type::Sliced;
    auto* icon = GameObject::Create("Icon", g);
    Place(icon, {0.5f, 0.5f}, {0, 4}, {76, 76});
    auto* glyph = icon->AddComponent<Image>();
    glyph->SetSprite(Sprite::Load("Sprites/icon_settings"));
    glyph->preserveAspect = true;
    // The icon ignores taps so that they reach the button face beneath it.
    glyph->raycastTarget = false;
    g->AddComponent<Core::Common::ButtonClickEvent>();
    // The dialog is looked up on each tap and not stored, so it may be created after the HUD. If
    // there is none, the tap opens nothing.
    g->AddComponent<Button>()->onClick.Subscribe([] {
        if (auto* dialog = Core::Common::SettingsDialog::Find()) dialog->Show();
    });
}

// Uses the first canvas below this object, inactive ones included, and creates one only if there
// is none. Build and BuildNoMoreMatches both come through here, so a canvas made for the first is
// found again by the second.
Canvas* MinimalHud::LevelCanvas() {
    if (Canvas* canvas = gameObject()->GetComponentInChildren<Canvas>(true)) return canvas;
    GameObject* holder = GameObject::Create("Canvas", gameObject());
    auto* canvas = holder->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    canvas->SetSortingLayerName("UI");
    return canvas;
}

void MinimalHud::BuildNoMoreMatches() {
    // Across the middle of the board, hidden until a board without chains is reshuffled.
    Text* message = MakeText(LevelCanvas()->gameObject(), NoMoreMatchesName, {0.5f, 0.5f}, {0, 0},
                             {1000, 200}, 96);
    message->SetText("No more matches!");
    message->gameObject()->SetActive(false);
}

// The texts do not take taps, so they cannot block a button or the board behind them. Wrapping is
// off, which keeps a long number on one line.
Text* MinimalHud::MakeText(GameObject* parent, const std::string& name, Vector2 anchor,
                           Vector2 position, Vector2 size, int fontSize) {
    GameObject* g = GameObject::Create(name, parent);
    Place(g, anchor, position, size);
    auto* t = g->AddComponent<Text>();
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    t->wrap = false;
    t->outlineColor = kOutline;
    t->outlineWidth = kOutlineWidth;
    t->raycastTarget = false;
    return t;
}

void MinimalHud::Build() {
    Canvas* canvas = LevelCanvas();
    // The bar spans the top of the screen; the numbers sit on it, moves in the middle.
    GameObject* bar = GameObject::Create("HudBar", canvas->gameObject());
    auto* rt = bar->AddComponent<RectTransform>();
    // The anchors span the full width at the top edge and the pivot is at the top, so the bar
    // hangs down by barHeight on any screen width.
    rt->SetAnchorMin({0.0f, 1.0f});
    rt->SetAnchorMax({1.0f, 1.0f});
    rt->SetPivot({0.5f, 1.0f});
    rt->SetSizeDelta({0.0f, barHeight});
    rt->SetAnchoredPosition({0.0f, 0.0f});
    auto* back = bar->AddComponent<Image>();
    back->SetSprite(Sprite::Load("Sprites/hud_bar"));
    back->raycastTarget = false;

    // Heights inside the bar are fractions of h, so the contents move with it. At a barHeight of
    // 200 the captions are centred 44 below the top and the numbers 120 below; font sizes do not
    // scale.
    const float h = barHeight;
    // limitLabel_ is set only here. When the scene brings its own limit text, it stays null and
    // LateUpdate leaves the caption alone.
    if (!limit_) {
        limitLabel_ = MakeText(bar, "LimitLabel", {0.5f, 1.0f}, {0, -0.22f * h}, {300, 60}, 40);
        limitLabel_->SetText("MOVES");
        limit_ = MakeText(bar, LimitName, {0.5f, 1.0f}, {0, -0.6f * h}, {300, 120}, 104);
    }
    if (!score_) {
        Text* label = MakeText(bar, "ScoreLabel", {0.2f, 1.0f}, {0, -0.22f * h}, {320, 60}, 40);
        label->SetText("SCORE");
        score_ = MakeText(bar, ScoreName, {0.2f, 1.0f}, {0, -0.6f * h}, {360, 100}, 72);
    }
    // tile_ is likewise set only in this branch, so a diamond text supplied by the scene gets its
    // number updated but no check mark from here.
    if (!diamonds_) {
        // The diamond target tile: the gem and the count still to go, a check once all are in.
        GameObject* tile = Place(GameObject::Create(TargetTileName, bar), {0.8f, 1.0f},
                                 {0, -0.55f * h}, {300, 120})
                               ->gameObject();
        GameObject* icon = GameObject::Create(TargetIconName, tile);
        Place(icon, {0.5f, 0.5f}, {-70, 0}, {110, 110});
        auto* image = icon->AddComponent<Image>();
        image->SetSprite(Sprite::Load("Sprites/diamond"));
        image->preserveAspect = true;
        image->raycastTarget = false;
        diamonds_ = MakeText(tile, DiamondsName, {0.5f, 0.5f}, {60, 0}, {160, 110}, 88);
        // The check stands exactly where the count does, and TargetGUI is handed both objects
        // below.
        Text* check = MakeText(tile, "Check", {0.5f, 0.5f}, {60, 0}, {160, 110}, 96);
        check->SetText("\u2713");
        check->SetColor(kCheck);
        tile_ = tile->AddComponent<TargetGUI>();
        tile_->text = diamonds_->gameObject();
        tile_->check = check->gameObject();
        tile_->image = image;
        // Comes after the three assignments, so that Reset finds the text, check and image in
        // place.
        tile_->Reset();
    }
}

// A negative shown value means nothing has been written yet. Going from -1 to 0 writes "0" but
// returns false, so the first value causes no jolt; going from 0 to 150 writes and returns true.
// An unchanged value returns before any string is built.
bool MinimalHud::Show(Text* text, int value, int& shown) {
    if (!text || value == shown) return false;
    const bool first = shown < 0;
    shown = value;
    text->SetText(std::to_string(value));
    return !first;
}

void MinimalHud::Bump(Text* text) {
    // With reduced motion the number still changes, because Show has already written it; only the
    // shake is left out.
    if (Utility::Accessibility::ReducedMotion()) return;
    // A jolt still running ends first, so the number always settles at its own size.
    Tweens::Kill(text->gameObject(), true);
    // The tween's target is the same object that Kill is given above, which is how the next jolt
    // finds this one and ends it.
    Tweens::ShakeScale(text->transform(), kBumpTime, {kBumpStrength, kBumpStrength, 0})
        .SetTarget(text->gameObject());
}

// Does nothing until a LevelManager exists, so the texts keep their initial state. The check mark
// also requires a goal above zero, as 0 collected of 0 would otherwise count as complete.
void MinimalHud::LateUpdate() {
    LevelManager* lm = LevelManager::Instance;
    if (!lm) return;
    const bool timeLimit = lm->limitType == LIMIT::TIME;
    // The caption is rewritten only when the limit type changes between time and moves, not every
    // frame.
    if (limitLabel_ && timeLimit != shownTimeLimit_) {
        shownTimeLimit_ = timeLimit;
        limitLabel_->SetText(timeLimit ? "TIME" : "MOVES");
    }
    // A new score and a diamond that has landed jolt their numbers; a rising score chimes, at
    // most every fifth of a second.
    if (Show(score_, LevelManager::Score, shownScore_)) {
        Bump(score_);
        if (SoundBase::Instance) SoundBase::Instance->PlayLimitSound(SoundBase::Instance->scoreUp);
    }
    if (Show(diamonds_, DiamondsLeft(lm->TotalCollect(), lm->TargetDiamonds()), shownDiamonds_))
        Bump(diamonds_);
    // The last diamond marks the tile done only in play, not during the bonus after a win.
    if (tile_ && !tile_->IsDone() && lm->gameStatus() == GameState::Playing &&
        lm->TotalCollect() > 0 && lm->TargetDiamonds() >= lm->TotalCollect())
        tile_->Done();
}
