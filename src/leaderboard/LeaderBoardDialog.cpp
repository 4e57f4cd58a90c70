/*
 * Builds the leaderboard panel in code and makes the dialog findable from anywhere. BuildContent
 * creates the table, the first-visit panel, the name area and the tabs in a fixed order, because a
 * part may look for an earlier one as soon as it is added. Each builder lays out plain objects and
 * then attaches the component that drives them. Instance is set in Awake and cleared in OnDestroy,
 * and Find falls back to a search of the scene while it is null.
 */
#include "leaderboard/LeaderBoardDialog.h"

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "leaderboard/LeaderBoardConfig.h"
#include "leaderboard/LeaderBoardRow.h"
#include "leaderboard/LeaderBoardTable.h"
#include "leaderboard/LeaderBoardTabs.h"
#include "leaderboard/LoadingEffect.h"
#include "leaderboard/UpdateUserName.h"
#include "utility/UiBuilder.h"

using namespace engine;
using Utility::UiBuilder;

namespace Core::Leaderboard::Script::UI {

PONDLET_REGISTER_COMPONENT(LeaderBoardDialog)

namespace {
// Measured from the panel's top edge, with negative values going down. The view is centred at -190
// - 900 / 2 = -640 and ends at -1090; the spinner and the player's own row are placed from the
// same numbers.
constexpr float kViewTop = -190.0f;
constexpr float kViewHeight = 900.0f;
constexpr float kViewWidth = 820.0f;
constexpr Color kWell{0.02f, 0.10f, 0.12f, 0.55f};
constexpr Color kGreyText{0.45f, 0.50f, 0.52f, 1.0f};
constexpr Color kInk{0.08f, 0.16f, 0.18f, 1.0f};

Button* IconButton(GameObject* parent, const std::string& name, const std::string& sprite,
                   const std::string& icon, Vector2 anchor, Vector2 position, Vector2 size,
                   bool mirrored = false) {
    GameObject* g = UiBuilder::Rect(parent, name, anchor, position, size)->gameObject();
    UiBuilder::Slice(g->AddComponent<Image>(), sprite);
    auto* button = g->AddComponent<Button>();
    // The icon is a square sized from the button's height: a 110 high button gets 68.2 units. It
    // sits 4 units above the centre.
    Image* picture =
        UiBuilder::Picture(g, "Icon", icon, {0.5f, 0.5f}, {0, 4}, {size.y * 0.62f, size.y * 0.62f});
    // Flips only the icon, so one arrow sprite serves both directions and the button's background
    // keeps its shape.
    if (mirrored) picture->transform().SetLocalScale({-1, 1, 1});
    return button;
}

/// A text box of the game's look: dark text on white, a grey hint while empty.
InputField* TextBox(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position,
                    Vector2 size, const std::string& hint) {
    GameObject* g = UiBuilder::Rect(parent, name, anchor, position, size)->gameObject();
    UiBuilder::Slice(g->AddComponent<Image>(), "Sprites/input_field");
    auto* field = g->AddComponent<InputField>();
    // The margins keep text off the frame: a 700 by 116 box leaves 640 by 96. The hint takes the
    // same area, so it stands where the typed text will appear.
    auto* text = UiBuilder::Label(g, "Text", {0.5f, 0.5f}, {0, 0}, {size.x - 60, size.y - 20}, 48);
    text->SetColor(kInk);
    text->outlineWidth = 0;
    auto* placeholder = UiBuilder::Label(g, "Placeholder", {0.5f, 0.5f}, {0, 0},
                                         {size.x - 60, size.y - 20}, 44, hint);
    placeholder->SetColor(kGreyText);
    placeholder->outlineWidth = 0;
    field->textComponent = text;
    field->placeholder = placeholder;
    // The same limit that CapUsername applies before a name is sent.
    field->characterLimit = Services::LeaderBoardConfig::UsernameMaxLength;
    return field;
}
}  // namespace

// A dialog that has not been awake yet has no Instance, so it is looked up under CanvasGlobal,
// which may itself be inactive. Returns null when the canvas, the object or the component is
// absent.
LeaderBoardDialog* LeaderBoardDialog::Find() {
    if (Instance) return Instance;
    GameObject* global = GameObject::FindIncludingInactive("CanvasGlobal");
    GameObject* g = global ? global->Find("LeaderBoardDialog") : nullptr;
    return g ? g->GetComponent<LeaderBoardDialog>() : nullptr;
}

void LeaderBoardDialog::Awake() {
    BaseDialog::Awake();
    Instance = this;
    // Wide screens leave room for a larger panel.
    Camera* camera = Camera::main();
    // An aspect of 1.33 enlarges the content by a tenth, while 1.78 leaves it as it is. Without a
    // main camera or content nothing is scaled.
    if (camera && dialogContent() && camera->aspect() < 1.5f)
        dialogContent()->transform().SetLocalScale({1.1f, 1.1f, 1});
}

void LeaderBoardDialog::OnDestroy() {
    // Another dialog may have woken since and taken over Instance; destroying this one must not
    // clear that entry.
    if (Instance == this) Instance = nullptr;
}

void LeaderBoardDialog::BuildContent(GameObject* panel) {
    BaseDialog::BuildContent(panel);
    // The parts wake as they are added, so each comes after what it looks for: the tabs fetch
    // through the table, the name area opens the first-visit panel. That panel still draws on top.
    BuildTable(panel);
    BuildFirstVisit(panel);
    BuildNameArea(panel);
    BuildTabs(panel);
    if (GameObject* first = panel->Find("FirstUpdateUsername"))
        first->transform().SetAsLastSibling();
}

void LeaderBoardDialog::BuildTabs(GameObject* panel) {
    GameObject* tabs =
        UiBuilder::Rect(panel, "Tabs", {0.5f, 1}, {-40, -100}, {660, 130})->gameObject();
    UiBuilder::Label(tabs, "TabTitle", {0.5f, 0.5f}, {0, 0}, {460, 120}, 76, "Levels");
    IconButton(tabs, "BtnPreviousTab", "Sprites/button_green", "Sprites/icon_arrow", {0, 0.5f},
               {70, 0}, {130, 110}, true);
    IconButton(tabs, "BtnNextTab", "Sprites/button_green", "Sprites/icon_arrow", {1, 0.5f},
               {-70, 0}, {130, 110});
    // Added last, so the title and both arrows already exist when this component wakes.
    tabs->AddComponent<LeaderBoardTabs>();
}

void LeaderBoardDialog::BuildTable(GameObject* panel) {
    RectTransform* view = UiBuilder::Rect(
        panel, "ScrollView", {0.5f, 1}, {0, kViewTop - kViewHeight / 2}, {kViewWidth, kViewHeight});
    view->gameObject()->AddComponent<Image>()->SetColor(kWell);
    // Clips rows that scroll beyond the view.
    view->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content =
        UiBuilder::Rect(view->gameObject(), "Content", {0.5f, 1}, {0, 0}, {kViewWidth, 0});
    // With the pivot on the top edge, the content grows downwards from its starting height of 0
    // and the first row stays at the top of the view.
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->viewport = view;
    scroll->movementType = ScrollRect::MovementType::Elastic;

    // A child of the panel rather than of the content, so it neither scrolls nor is clipped. It is
    // created after the view and centred on it, so it draws over the rows.
    GameObject* spinner = UiBuilder::Picture(panel, "LoadingEffect", "Sprites/loading_ring",
                                             {0.5f, 1}, {0, kViewTop - kViewHeight / 2}, {150, 150})
                              ->gameObject();
    spinner->AddComponent<LoadingEffect>();

    // The player's own row stays outside the scroll area, centred at -190 - 900 - 85 = -1175, so
    // it remains visible wherever the list is scrolled.
    LeaderBoardRow* me =
        LeaderBoardRow::Create(panel, "CurrentUserRow", {0, kViewTop - kViewHeight - 85},
                               {kViewWidth, LeaderBoardTable::RowHeight});
    // These fields are filled after AddComponent, so the table can't rely on them while it wakes.
    // Rows are 820 - 30 = 790 wide, a little narrower than the view.
    auto* table = panel->AddComponent<LeaderBoardTable>();
    table->userList = content;
    table->currentUser = me;
    table->scrollRect = scroll;
    table->loadingEffect = spinner;
    table->rowWidth = kViewWidth - 30;
}

void LeaderBoardDialog::BuildNameArea(GameObject* panel) {
    GameObject* area =
        UiBuilder::Rect(panel, "CurrentUser", {0.5f, 0}, {0, 120}, {kViewWidth, 130})->gameObject();
    auto* caption = UiBuilder::Label(area, "Caption", {0, 0.5f}, {130, 0}, {240, 80}, 42, "Name:");
    caption->alignment = TextAnchor::MiddleLeft;
    // The x value is the label's centre: with a width of 460, centre 480 puts its left edge at
    // 250, where the caption (centre 130, width 240) ends.
    auto* name =
        UiBuilder::Label(area, "Username", {0, 0.5f}, {250 + 230, 0}, {460, 90}, 54, "Player");
    name->alignment = TextAnchor::MiddleLeft;
    IconButton(area, "BtnEditUsername", "Sprites/button_orange", "Sprites/icon_edit", {1, 0.5f},
               {-80, 0}, {140, 116});
    // Lies over the caption and the name, from 0 to 700 of the area's 820 units, so the box and
    // those labels are not meant to be seen together.
    TextBox(area, "InputField", {0.5f, 0.5f}, {-60, 0}, {700, 116}, "Your name");
    area->AddComponent<UpdateUserName>();
}

void LeaderBoardDialog::BuildFirstVisit(GameObject* panel) {
    // Covers the whole panel. Its text box is also called "InputField", so a lookup by that name
    // has to start from the right parent.
    GameObject* first = UiBuilder::Stretch(panel, "FirstUpdateUsername")->gameObject();
    UiBuilder::Slice(first->AddComponent<Image>(), "Sprites/panel");
    UiBuilder::Picture(first, "Icon", "Sprites/icon_leaderboard", {0.5f, 0.5f}, {0, 420},
                       {260, 260});
    UiBuilder::Label(first, "Title", {0.5f, 0.5f}, {0, 220}, {820, 110}, 72, "Choose your name");
    auto* hint = UiBuilder::Label(first, "Hint", {0.5f, 0.5f}, {0, 120}, {820, 80}, 40,
                                  "It shows beside your rank");
    hint->SetColor({0.80f, 0.95f, 0.93f, 1});
    TextBox(first, "InputField", {0.5f, 0.5f}, {0, -20}, {760, 130}, "Your name");
    // Any tap outside the text box ends the entry; the button gives that tap a place.
    MakeButton(first, "BtnDone", "Sprites/button_green", "OK", {0.5f, 0.5f}, {0, -220}, {420, 130});
    // Starts hidden and is switched off only once its children are complete; the name area opens
    // it when needed.
    first->SetActive(false);
}

}  // namespace Core::Leaderboard::Script::UI
