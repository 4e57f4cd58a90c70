/*
 * Creates the menus' panels, texts and buttons in code and later rewrites the parts that change.
 * Build picks a builder by the menu object's name; the builder calls Frame for the backdrop and
 * panel, adds its widgets under that panel and binds the buttons to AnimationManager calls.
 * Refresh finds the same widgets again by paths such as "Image/Title", so a name changed in a
 * builder must change there too. Paths that are not found are skipped silently, which means a
 * mismatch shows only as stale text.
 */
#include "session/MenuLayout.h"

#include <algorithm>

#include "economy/currency/LoadedRecords.h"
#include "economy/dialogs/SettingButton.h"
#include "economy/inventory/DialogHeartBox.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "session/AnimationManager.h"
#include "session/BoosterPanel.h"
#include "session/GUIEvents.h"
#include "session/LevelManager.h"
#include "session/MenuComplete.h"
#include "session/SettingAnimation.h"
#include "session/Warning.h"
#include "utility/UiBuilder.h"

using namespace engine;
using Utility::UiBuilder;

namespace {

constexpr Color kBackdrop{0.02f, 0.06f, 0.08f, 0.66f};
constexpr Color kGold{1.0f, 0.86f, 0.35f, 1.0f};
const Vector2 kCentre{0.5f, 0.5f};

/// Backdrop, panel "Image" and its title; returns the panel.
GameObject* Frame(GameObject* menu, Vector2 size, const std::string& title) {
    // A menu that already has a RectTransform keeps its own placement. Otherwise the anchors span
    // the parent and the zero size delta makes the menu exactly as large.
    if (!menu->GetComponent<RectTransform>()) {
        auto* rt = menu->AddComponent<RectTransform>();
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
        rt->SetSizeDelta({0, 0});
    }
    // The backdrop takes every tap that misses the panel, so nothing behind reacts.
    UiBuilder::Stretch(menu, "Backdrop")->gameObject()->AddComponent<Image>()->SetColor(kBackdrop);
    // The name "Image" is the first step of the paths used by Refresh and by MenuComplete, so it
    // cannot be changed here alone.
    GameObject* panel = UiBuilder::Rect(menu, "Image", kCentre, {0, 0}, size)->gameObject();
    UiBuilder::Slice(panel->AddComponent<Image>(), "Sprites/panel");
    // A ribbon behind the title, in the warm wood of the frames.
    Image* ribbon = UiBuilder::Picture(panel, "Ribbon", "Sprites/button_orange", {0.5f, 1}, {0, 0},
                                       {size.x - 60, 150});
    UiBuilder::Slice(ribbon, "Sprites/button_orange");
    // Added after the ribbon so that the text lies over it. On a panel 900 wide the ribbon is 840
    // and the title 780, which keeps the text inside the ribbon.
    UiBuilder::Label(panel, "Title", {0.5f, 1}, {0, 4}, {size.x - 120, 130}, 74, title);
    return panel;
}

// The box is 40 units taller than the font size, so a size of 56 gets a height of 96. The label is
// returned for callers that move or recolour it, as the target and the score do.
Text* Line(GameObject* panel, const std::string& name, float y, int size, const std::string& text) {
    return UiBuilder::Label(panel, name, kCentre, {0, y}, {760, static_cast<float>(size) + 40},
                            size, text);
}

void Close(GameObject* panel, AnimationManager* menu) {
    Button* close =
        MenuLayout::MakeButton(panel, "BtnClose", "Sprites/button_grey", "", 0, 0, 110, 110);
    // MakeButton places the button at the panel's centre. Moving its anchors to the top right
    // corner makes the offset count from there, whatever the size of the panel.
    auto* rt = close->gameObject()->GetComponent<RectTransform>();
    rt->SetAnchorMin({1, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetAnchoredPosition({-60, -60});
    UiBuilder::Picture(close->gameObject(), "Icon", "Sprites/icon_close", kCentre, {0, 0},
                       {80, 80});
    close->onClick.Subscribe([menu] { menu->CloseMenu(); });
}

// With size 170 and gap 200 the stars stand at x = -200, 0 and 200. The outer ones are 139.4 wide,
// and the middle one is 170 wide and raised by 30.6.
void StarsRow(GameObject* panel, float y, float size, float gap) {
    GameObject* row =
        UiBuilder::Rect(panel, "Stars", kCentre, {0, y}, {3 * gap, size})->gameObject();
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        const float x = (static_cast<float>(i) - 1.0f) * gap;
        // The middle star stands a little higher, as on a podium.
        const float lift = i == 1 ? size * 0.18f : 0.0f;
        const float s = i == 1 ? size : size * 0.82f;
        // The grey star lies under the coloured one at the same place and size, so hiding "Star" +
        // n is enough to show it as not earned. Refresh and MenuComplete rely on those names.
        UiBuilder::Picture(row, "Back" + n, "Sprites/star_grey", kCentre, {x, lift}, {s, s});
        UiBuilder::Picture(row, "Star" + n, "Sprites/star", kCentre, {x, lift}, {s, s});
    }
}

// Adds a labelled row and, at the same height, a separate object that takes the tap. The operation
// is passed as a member function pointer, so one helper serves sound, music and vibration.
void Switch(GameObject* panel, const char* name, const char* label, float y,
            void (AnimationManager::*toggle)(), AnimationManager* menu) {
    GameObject* row = UiBuilder::Rect(panel, std::string(name) + "Row", kCentre, {0, y}, {720, 120})
                          ->gameObject();
    row->AddComponent<SettingAnimation>();
    Text* text = UiBuilder::Label(row, "Label", {0, 0.5f}, {220, 0}, {420, 90}, 54, label);
    text->alignment = TextAnchor::MiddleLeft;
    // The switch takes the plain name and the row gets the "Row" suffix, which keeps the two
    // siblings distinct. The switch is a child of the panel, not of the row.
    GameObject* sw = UiBuilder::Rect(panel, name, kCentre, {230, y}, {220, 100})->gameObject();
    // Zero alpha keeps this image from being seen; it adds no picture of its own to the row.
    sw->AddComponent<Image>()->SetColor({1, 1, 1, 0});
    auto* button = sw->AddComponent<Button>();
    sw->AddComponent<Core::Common::SettingButton>();
    button->onClick.Subscribe([menu, toggle] {
        AnimationManager::Click();
        (menu->*toggle)();
    });
}

void HeartsBox(GameObject* panel, float y) {
    UiBuilder::Rect(panel, "Hearts", kCentre, {0, y}, {360, 110})
        ->gameObject()
        ->AddComponent<Core::Inventory::DialogHeartBox>();
}

// The title, target and moves written here are only starting texts. Refresh replaces them with the
// level's number, diamonds and move limit, and switches the stars to the stored result.
void BuildMenuPlay(AnimationManager* m, GameObject* g) {
    GameObject* p = Frame(g, {900, 1400}, "Level");
    Close(p, m);
    StarsRow(p, 455, 170, 200);
    Line(p, "Goal", 295, 56, "Collect the diamonds");
    UiBuilder::Picture(p, "Diamond", "Sprites/diamond", kCentre, {-90, 170}, {150, 150});
    // Line centres its label, so the target is moved to x = 80 to stand right of the diamond at
    // -90.
    Line(p, "Target", 170, 90, "3")->rectTransform()->SetAnchoredPosition({80, 170});
    Line(p, "Moves", 50, 56, "in 20 moves");
    BoosterPanel::BuildPreLevelRow(p, -200);
    HeartsBox(p, -410);
    Button* play =
        MenuLayout::MakeButton(p, "BtnPlay", "Sprites/button_green", "Play", 0, -560, 460, 150);
    play->onClick.Subscribe([m] { m->Play(); });
}

// Serves both MenuPause and Settings. With play buttons top is 330, which puts the switches at
// 330, 190 and 50, Resume at -120 and the last pair at -290. Without them the panel is shorter,
// top is 170 and Resume ends up at -280.
void BuildPause(AnimationManager* m, GameObject* g, bool withPlayButtons) {
    GameObject* p = Frame(g, {900, withPlayButtons ? 1240.0f : 900.0f}, "Paused");
    Close(p, m);
    const float top = withPlayButtons ? 330.0f : 170.0f;
    Switch(p, "Sound", "Sound", top, &AnimationManager::SoundOff, m);
    Switch(p, "Music", "Music", top - 140, &AnimationManager::MusicOff, m);
    Switch(p, "Haptic", "Vibration", top - 280, &AnimationManager::HapticOff, m);
    Button* resume = MenuLayout::MakeButton(p, "BtnResume", "Sprites/button_green", "Resume", 0,
                                            top - 450, 480, 140);
    resume->onClick.Subscribe([m] { m->Play(); });
    // Settings stops here and has no Restart or Map button; Refresh only looks for those two in
    // MenuPause.
    if (!withPlayButtons) return;
    Button* restart = MenuLayout::MakeButton(p, "BtnRestart", "Sprites/button_orange", "Restart",
                                             -190, top - 620, 340, 130);
    restart->onClick.Subscribe([] { GUIEvents::Reset(); });
    Button* home = MenuLayout::MakeButton(p, "BtnHome", "Sprites/button_grey", "Map", 190,
                                          top - 620, 340, 130);
    // Map does not leave at once: it opens the "Warning" menu, where the choice is confirmed.
    home->onClick.Subscribe([] {
        AnimationManager::Click();
        AnimationManager::ShowGlobal("Warning");
    });
}

// Next is the only button on this panel; unlike most of the others it gets no close button in the
// corner.
void BuildComplete(AnimationManager* m, GameObject* g) {
    GameObject* p = Frame(g, {900, 1100}, "Level complete!");
    StarsRow(p, 250, 230, 250);
    Line(p, "Score text", 40, 54, "Score");
    Text* score = Line(p, "Score", -70, 110, "0");
    score->SetColor(kGold);
    Button* next =
        MenuLayout::MakeButton(p, "BtnNext", "Sprites/button_green", "Next", 0, -360, 460, 150);
    next->onClick.Subscribe([m] { m->Next(); });
    // Added after the stars and the score, because MenuComplete's Awake looks them up by path and
    // would find nothing on an empty panel.
    g->AddComponent<MenuComplete>();
}

void BuildFailed(AnimationManager* m, GameObject* g) {
    GameObject* p = Frame(g, {900, 1080}, "Level failed");
    Close(p, m);
    UiBuilder::Picture(p, "Heart", "Sprites/heart", kCentre, {0, 250}, {220, 220});
    Line(p, "HeartLost", 250, 70, "-1");
    Line(p, "Reason", 70, 52, "Diamonds left: 1");
    HeartsBox(p, -70);
    Button* again =
        MenuLayout::MakeButton(p, "BtnAgain", "Sprites/button_green", "Replay", 0, -250, 460, 150);
    again->onClick.Subscribe([m] { m->Again(); });
    Button* map =
        MenuLayout::MakeButton(p, "BtnMap", "Sprites/button_grey", "Map", 0, -410, 340, 120);
    // Map and the corner button run the same CloseMenu, so both ways out of the failed menu behave
    // alike.
    map->onClick.Subscribe([m] { m->CloseMenu(); });
}

void BuildPreGameOver(AnimationManager* m, GameObject* g) {
    GameObject* p = Frame(g, {900, 1000}, "Out of moves!");
    Close(p, m);
    UiBuilder::Picture(p, "Moves", "Sprites/extra_moves", kCentre, {0, 210}, {230, 230});
    Line(p, "Offer", 40, 64, "+5 moves");
    Button* buy =
        MenuLayout::MakeButton(p, "BtnBuy", "Sprites/button_orange", "", 0, -160, 460, 150);
    UiBuilder::Picture(buy->gameObject(), "Coin", "Sprites/coin", kCentre, {-90, 6}, {90, 90});
    // The price is written once, from the constant. Refresh updates the offered moves but not this
    // label.
    UiBuilder::Label(buy->gameObject(), "Price", kCentre, {40, 6}, {200, 110}, 66,
                     std::to_string(AnimationManager::kPreGameOverPrice));
    // Buying goes through Play, the same call that the Play button of MenuPlay and Resume in the
    // pause menu make.
    buy->onClick.Subscribe([m] { m->Play(); });
    Button* no =
        MenuLayout::MakeButton(p, "BtnNo", "Sprites/button_grey", "No thanks", 0, -330, 400, 120);
    no->onClick.Subscribe([m] { m->CloseMenu(); });
}

// Shared by the leave and restart questions, which differ here only in title and button text. Yes
// always runs Next and Stay runs CloseMenu, so what is confirmed is not decided in this builder.
void BuildConfirm(AnimationManager* m, GameObject* g, const std::string& title,
                  const std::string& yes) {
    GameObject* p = Frame(g, {860, 760}, title);
    UiBuilder::Picture(p, "Heart", "Sprites/heart", kCentre, {0, 120}, {170, 170});
    Line(p, "HeartLost", 120, 60, "-1");
    Line(p, "Text", -40, 52, "You will lose a heart");
    Button* confirm =
        MenuLayout::MakeButton(p, "BtnYes", "Sprites/button_orange", yes, -190, -220, 330, 130);
    confirm->onClick.Subscribe([m] { m->Next(); });
    Button* cancel =
        MenuLayout::MakeButton(p, "BtnNo", "Sprites/button_green", "Stay", 190, -220, 330, 130);
    cancel->onClick.Subscribe([m] { m->CloseMenu(); });
    g->AddComponent<Warning>();
}

void BuildLifeShop(AnimationManager* m, GameObject* g) {
    GameObject* p = Frame(g, {860, 860}, "Out of hearts");
    Close(p, m);
    UiBuilder::Picture(p, "Heart", "Sprites/heart", kCentre, {0, 180}, {220, 220});
    HeartsBox(p, 10);
    Line(p, "Text", -100, 50, "Refill every heart now");
    Button* buy =
        MenuLayout::MakeButton(p, "BtnBuy", "Sprites/button_orange", "", 0, -260, 460, 150);
    UiBuilder::Picture(buy->gameObject(), "Coin", "Sprites/coin", kCentre, {-90, 6}, {90, 90});
    UiBuilder::Label(buy->gameObject(), "Price", kCentre, {40, 6}, {200, 110}, 66,
                     std::to_string(AnimationManager::kRefillPrice));
    // The button is captured as well because BuyLife takes it as an argument.
    buy->onClick.Subscribe([m, buy] { m->BuyLife(buy); });
}

// A missing object or one without a Text is ignored, so Refresh also works on a menu whose layout
// lacks some of these widgets.
void SetText(GameObject* menu, const std::string& path, const std::string& text) {
    if (GameObject* g = menu->Find(path))
        if (auto* t = g->GetComponent<Text>()) t->SetText(text);
}

void SetActive(GameObject* menu, const std::string& path, bool active) {
    if (GameObject* g = menu->Find(path)) g->SetActive(active);
}

}  // namespace

// The label's font is 42 percent of the height, cut to a whole number: a height of 130 gives 54.
// The label child is named "Text", which Refresh uses in "Image/BtnResume/Text".
Button* MenuLayout::MakeButton(GameObject* parent, const std::string& name,
                               const std::string& sprite, const std::string& label, float x,
                               float y, float width, float height) {
    GameObject* g = UiBuilder::Rect(parent, name, kCentre, {x, y}, {width, height})->gameObject();
    UiBuilder::Slice(g->AddComponent<Image>(), sprite);
    auto* button = g->AddComponent<Button>();
    // An empty label adds no text child, leaving the face free for an icon or a coin and price.
    if (!label.empty())
        UiBuilder::Label(g, "Text", kCentre, {0, 6}, {width - 40, height - 20},
                         static_cast<int>(height * 0.42f), label);
    return button;
}

// The match is on the exact object name, and a name outside this chain gets no layout at all.
void MenuLayout::Build(AnimationManager* menu) {
    GameObject* g = menu->gameObject();
    const std::string& name = g->name();
    if (name == "MenuPlay") {
        BuildMenuPlay(menu, g);
    } else if (name == "MenuPause") {
        BuildPause(menu, g, true);
    } else if (name == "Settings") {
        BuildPause(menu, g, false);
    } else if (name == "MenuComplete") {
        BuildComplete(menu, g);
    } else if (name == "MenuFailed") {
        BuildFailed(menu, g);
    } else if (name == "MenuPreGameOver") {
        BuildPreGameOver(menu, g);
    } else if (name == "Warning") {
        BuildConfirm(menu, g, "Leave the level?", "Leave");
    } else if (name == "ResetWarning") {
        BuildConfirm(menu, g, "Restart the level?", "Restart");
    } else if (name == "LifeShop") {
        BuildLifeShop(menu, g);
    }
}

// Writes only what can differ between showings. Settings, LifeShop and the two confirmation menus
// match no branch and keep the texts they were built with.
void MenuLayout::Refresh(AnimationManager* menu) {
    GameObject* g = menu->gameObject();
    const std::string& name = g->name();
    LevelManager* lm = LevelManager::Instance;
    // Without a LevelManager the level falls back to 1, and the target and moves below show 0.
    const int level = lm ? lm->currentLevel : 1;
    if (name == "MenuPlay") {
        SetText(g, "Image/Title", "Level " + std::to_string(level));
        const LevelScriptable* asset = lm ? lm->levelAsset() : nullptr;
        SetText(g, "Image/Target", std::to_string(asset ? asset->Collect : 0));
        SetText(g, "Image/Moves", "in " + std::to_string(lm ? lm->Limit() : 0) + " moves");
        auto* records = Core::Currency::LoadedRecords();
        // The stars come from the saved records, not from the current run; with no records loaded
        // none is lit.
        const int stars = records ? records->UserPlaying.GetUserLevel(level).StarsCount : 0;
        // Two stored stars leave Star1 and Star2 active and hide Star3, so its grey backing shows.
        for (int i = 1; i <= 3; ++i)
            SetActive(g, "Image/Stars/Star" + std::to_string(i), stars >= i);
    } else if (name == "MenuPause") {
        // The same menu also opens on the map, where there is no level to restart or leave. It is
        // then titled Settings, its main button reads OK and the other two are hidden.
        const bool inLevel = SceneManager::activeSceneName() != "map";
        SetText(g, "Image/Title", inLevel ? "Paused" : "Settings");
        SetText(g, "Image/BtnResume/Text", inLevel ? "Resume" : "OK");
        SetActive(g, "Image/BtnRestart", inLevel);
        SetActive(g, "Image/BtnHome", inLevel);
    } else if (name == "MenuComplete") {
        SetText(g, "Image/Title", "Level " + std::to_string(level) + " complete!");
    } else if (name == "MenuFailed") {
        // Collecting more than the goal would give a negative number, so the result stops at 0. A
        // goal of 10 with 7 collected shows 3.
        const int left = lm ? std::max(0, lm->TotalCollect() - lm->TargetDiamonds()) : 0;
        SetText(g, "Image/Reason", "Diamonds left: " + std::to_string(left));
    } else if (name == "MenuPreGameOver") {
        // The fallback of 5 matches the "+5 moves" text the builder starts with.
        SetText(g, "Image/Offer", "+" + std::to_string(lm ? lm->ExtraFailedMoves : 5) + " moves");
    }
}
