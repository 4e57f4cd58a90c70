/*
 * Builds the overlay's pages and buttons when none are supplied, then shows one page at a time by
 * switching page objects on and off. Enabling resets to the first page and picks the buttons by
 * scene: arrows on the map, OK elsewhere. Paging and the level's tutorial number both end in
 * ShowOnly, with `i` holding the current index.
 */
#include "session/Tutorial.h"

#include <algorithm>

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "session/AnimationManager.h"
#include "session/LevelManager.h"
#include "session/MenuLayout.h"
#include "utility/UiBuilder.h"

using namespace engine;
using Utility::UiBuilder;

PONDLET_REGISTER_COMPONENT(Tutorial)

namespace {

struct Page {
    const char* title;
    const char* text;
    // Unused slots must be null and come last, because Build counts the filled ones and then reads
    // that many from the front.
    const char* pictures[3];
};

// One page per piece the levels introduce, in the order the levels bring them.
constexpr Page kPages[] = {
    {"Link the balls",
     "Drag across three or more touching balls of one colour, then let go. Bring every diamond "
     "down to the golden line.",
     {"Sprites/ball_1", "Sprites/ball_1", "Sprites/ball_1"}},
    {"Boxes",
     "Pop balls right beside a box to knock it open. The diamond inside is yours.",
     {"Sprites/box_small", "Sprites/diamond", nullptr}},
    {"Gates and wires",
     "Wires fall away when balls pop beside them. A gate opens once its wires are gone.",
     {"Sprites/wire_1", "Sprites/gate", nullptr}},
    {"Keys and locks",
     "Pop the balls next to a key holder: its key flies to the lock and frees the diamond.",
     {"Sprites/key_holder", "Sprites/key", "Sprites/lock"}},
    {"Secret balls",
     "A secret ball takes a colour when a ball pops beside it. Then link it like any other.",
     {"Sprites/secret", "Sprites/ball_3", nullptr}},
    {"Water",
     "Pop the potion to raise the water. Diamonds float up on it to where you can reach them.",
     {"Sprites/potion", "Sprites/diamond", nullptr}},
};

}  // namespace

void Tutorial::Awake() {
    THIS = this;
    // Pages that are already set are kept, and then the button references stay as they were given
    // too.
    if (obj.empty()) Build();
}

void Tutorial::OnDestroy() {
    // A newer overlay may have taken THIS over, and destroying the older one must not clear it.
    if (THIS == this) THIS = nullptr;
}

// Lays out backdrop, panel, pages and buttons in code, adding each page to `obj` in kPages order
// so that its index matches its tutorial number minus one. It does not choose the visible page;
// OnEnable does that.
void Tutorial::Build() {
    // May be null; the OK handler checks for it.
    auto* menu = GetComponent<AnimationManager>();
    // The UI children are placed by anchors, so the root gets a rectangle that fills its parent if
    // it has none.
    if (!GetComponent<RectTransform>()) {
        auto* rt = gameObject()->AddComponent<RectTransform>();
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
        rt->SetSizeDelta({0, 0});
    }
    UiBuilder::Stretch(gameObject(), "Backdrop")
        ->gameObject()
        ->AddComponent<Image>()
        ->SetColor({0.02f, 0.06f, 0.08f, 0.66f});
    GameObject* panel =
        UiBuilder::Rect(gameObject(), "Image", {0.5f, 0.5f}, {0, 0}, {920, 1180})->gameObject();
    UiBuilder::Slice(panel->AddComponent<Image>(), "Sprites/panel");
    const int count = static_cast<int>(std::size(kPages));
    for (int p = 0; p < count; ++p) {
        const Page& page = kPages[p];
        GameObject* g = UiBuilder::Stretch(panel, "Page" + std::to_string(p + 1))->gameObject();
        Image* ribbon = UiBuilder::Picture(g, "Ribbon", "Sprites/button_orange", {0.5f, 1},
                                           {0, 0}, {720, 150});
        UiBuilder::Slice(ribbon, "Sprites/button_orange");
        UiBuilder::Label(g, "Title", {0.5f, 1}, {0, 4}, {800, 130}, 70, page.title);
        GameObject* art =
            UiBuilder::Rect(g, "Art", {0.5f, 0.5f}, {0, 200}, {760, 380})->gameObject();
        UiBuilder::Picture(art, "Glow", "Sprites/glow", {0.5f, 0.5f}, {0, 0}, {520, 380});
        int pictures = 0;
        for (const char* picture : page.pictures)
            if (picture) ++pictures;
        for (int k = 0; k < pictures; ++k) {
            // Centres the row at 220 units a step: three pictures stand at -220, 0 and 220, two at
            // -110 and 110.
            const float x = (static_cast<float>(k) - (pictures - 1) / 2.0f) * 220.0f;
            UiBuilder::Picture(art, "Picture" + std::to_string(k + 1), page.pictures[k],
                               {0.5f, 0.5f}, {x, 0}, {190, 190});
        }
        if (p == 0) {
            // The hand shows the drag across the three balls.
            UiBuilder::Picture(art, "Hand", "Sprites/hint_hand", {0.5f, 0.5f}, {80, -90},
                               {170, 170});
        }
        Text* text =
            UiBuilder::Label(g, "Text", {0.5f, 0.5f}, {0, -160}, {780, 300}, 52, page.text);
        text->wrap = true;
        UiBuilder::Label(g, "Number", {0.5f, 0}, {0, 250}, {300, 60}, 40,
                         std::to_string(p + 1) + " / " + std::to_string(count));
        obj.emplace_back(g);
    }
    // The buttons hang on the panel rather than on a page, so they stay when the page changes.
    Button* left = MenuLayout::MakeButton(panel, "BtnLeft", "Sprites/button_grey", "<", -300,
                                          -470, 180, 130);
    left->onClick.Subscribe([this] {
        AnimationManager::Click();
        Back();
    });
    Button* right = MenuLayout::MakeButton(panel, "BtnRight", "Sprites/button_green", ">", 300,
                                           -470, 180, 130);
    right->onClick.Subscribe([this] {
        AnimationManager::Click();
        Next();
    });
    Button* ok =
        MenuLayout::MakeButton(panel, "BtnOk", "Sprites/button_green", "OK", 0, -470, 360, 140);
    ok->onClick.Subscribe([this, menu] {
        // With an AnimationManager on the same object, closing goes through PlayTutorial; without
        // one the overlay just hides itself.
        if (menu) {
            menu->PlayTutorial();
        } else {
            gameObject()->SetActive(false);
        }
    });
    LeftButton = left->gameObject();
    RightButton = right->gameObject();
    OkButton = ok->gameObject();
}

// An index outside the list hides all the pages.
void Tutorial::ShowOnly(int page) {
    for (size_t k = 0; k < obj.size(); ++k)
        if (obj[k]) obj[k]->SetActive(static_cast<int>(k) == page);
}

// Reads the objects' own active flags, not `i`, and gives -1 when no page is on.
int Tutorial::visiblePage() const {
    for (size_t k = 0; k < obj.size(); ++k)
        if (obj[k] && obj[k]->activeSelf()) return static_cast<int>(k);
    return -1;
}

// Each enable goes back to page one, so a level's page has to be chosen after the overlay is
// switched on, or it is overwritten here.
void Tutorial::OnEnable() {
    ShowOnly(0);
    i = 0;
    const bool onMap = SceneManager::activeSceneName() == "map";
    if (LeftButton) LeftButton->SetActive(onMap);
    if (RightButton) RightButton->SetActive(onMap);
    if (OkButton) OkButton->SetActive(!onMap);
    // The help book opens on its first page: no way back from there.
    if (onMap) First();
}

void Tutorial::Next() {
    // Without pages this is 0 rather than -1; std::clamp needs its upper bound to be no lower than
    // its lower one.
    const int last = std::max(0, pageCount() - 1);
    // A press on the last page stays there: with six pages, index 5 remains 5.
    i = std::clamp(i + 1, 0, last);
    ShowOnly(i);
    if (i == last) Last();
}

void Tutorial::Back() {
    const int last = std::max(0, pageCount() - 1);
    // A press on the first page stays at index 0.
    i = std::clamp(i - 1, 0, last);
    ShowOnly(i);
    if (i == 0) First();
}

void Tutorial::First() {
    if (LeftButton) LeftButton->SetActive(false);
    if (RightButton) RightButton->SetActive(true);
}

void Tutorial::Last() {
    if (LeftButton) LeftButton->SetActive(true);
    if (RightButton) RightButton->SetActive(false);
}

// Without a level manager or a level asset the page in view is left alone.
void Tutorial::ShowInGameTutorial() {
    const LevelScriptable* asset = LevelManager::Instance ? LevelManager::Instance->levelAsset()
                                                          : nullptr;
    if (asset) ShowTutorialPage(asset->Tutorial);
}

void Tutorial::ShowTutorialPage(int number) {
    // Also keeps the upper bound of the clamp below from becoming -1.
    if (obj.empty()) return;
    // Number 1 is the first page; a number past the last page shows the last one.
    i = std::clamp(number - 1, 0, pageCount() - 1);
    ShowOnly(i);
}
