/*
 * Builds the booster buttons a scene lacks. Awake adds the hammer, the extra moves and the
 * hammer's tip to the level canvas, while BuildPreLevelRow is called on its own with the menu
 * panel that is to hold the row. Both make their buttons through MakeButton, which sets a button's
 * place and kind before it wakes.
 */
#include "session/BoosterPanel.h"

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "session/BoostIcon.h"
#include "utility/UiBuilder.h"

using namespace engine;
using Utility::UiBuilder;

PONDLET_REGISTER_COMPONENT(BoosterPanel)

namespace {
// The buttons stand in the band under the board that the play camera keeps free.
constexpr float kHudButtonY = 135.0f;
constexpr float kHudButtonGap = 150.0f;
constexpr float kRowGap = 230.0f;
}  // namespace

const char* BoosterPanel::PreLevelButtonName(BoostType type) {
    switch (type) {
        case BoostType::Flower:
            return "Flower";
        case BoostType::Multicolor:
            return "Multicolor";
        case BoostType::Spiral:
            return "Spiral";
        default:
            return "";
    }
}

BoostIcon* BoosterPanel::MakeButton(GameObject* parent, const std::string& name, BoostType type,
                                    Vector2 anchor, Vector2 position, float size) {
    // Made switched off so that the button knows its kind when it wakes and builds its looks.
    GameObject* g = GameObject::Create(name, parent);
    g->SetActive(false);
    auto* rt = g->AddComponent<RectTransform>();
    rt->SetAnchorMin(anchor);
    rt->SetAnchorMax(anchor);
    rt->SetSizeDelta({size, size});
    rt->SetAnchoredPosition(position);
    auto* icon = g->AddComponent<BoostIcon>();
    icon->type = type;
    // Switching on comes last: by now the size, place and kind are all set for the button to read
    // as it wakes.
    g->SetActive(true);
    return icon;
}

void BoosterPanel::Awake() {
    auto* canvas = gameObject()->GetComponentInChildren<Canvas>(true);
    // Without a canvas there is nothing to hang the buttons on, so none are made.
    if (!canvas) return;
    GameObject* root = canvas->gameObject();
    // Each of the three pieces is looked up by itself, so a scene may bring one of them and have
    // the others built.
    if (!UiBuilder::FindByName(gameObject(), kToolTipName)) {
        // Under the star bar, over the board's top edge: the board itself stays in view.
        Text* tip = UiBuilder::Label(root, kToolTipName, {0.5f, 1}, {0, -375}, {900, 90}, 54,
                                     "Tap a ball to smash it!");
        tip->gameObject()->SetActive(false);
    }
    // The two buttons stand at x = -150 and 150 from the bottom centre; being 190 wide, they leave
    // 110 between them.
    if (!UiBuilder::FindByName(gameObject(), kHammerName))
        MakeButton(root, kHammerName, BoostType::Hammer, {0.5f, 0}, {-kHudButtonGap, kHudButtonY});
    if (!UiBuilder::FindByName(gameObject(), kMovesName))
        MakeButton(root, kMovesName, BoostType::Moves, {0.5f, 0}, {kHudButtonGap, kHudButtonY});
}

GameObject* BoosterPanel::BuildPreLevelRow(GameObject* panel, float y) {
    GameObject* row =
        UiBuilder::Rect(panel, kRowName, {0.5f, 0.5f}, {0, y}, {3 * kRowGap, kButtonSize + 60})
            ->gameObject();
    UiBuilder::Label(row, "Caption", {0.5f, 1}, {0, 10}, {700, 60}, 44, "Boosters");
    const BoostType kinds[] = {BoostType::Flower, BoostType::Multicolor, BoostType::Spiral};
    // With i - 1 the row is centred on its middle button: x = -230, 0 and 230. Each button is 190
    // - 20 = 170 wide, which leaves 60 between neighbours.
    for (int i = 0; i < 3; ++i)
        MakeButton(row, PreLevelButtonName(kinds[i]), kinds[i], {0.5f, 0.5f},
                   {static_cast<float>(i - 1) * kRowGap, -30}, kButtonSize - 20);
    return row;
}
