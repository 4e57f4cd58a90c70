/*
 * Draws a two-state switch by activating one of two children. A tap does not flip it here: the
 * owner subscribes to button() and reports the new state through UpdateStatus, as SettingsDialog
 * does.
 */
#include "economy/dialogs/SettingButton.h"

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "utility/UiBuilder.h"

using namespace engine;
using Utility::UiBuilder;

namespace Core::Common {

PONDLET_REGISTER_COMPONENT(SettingButton)

namespace {
GameObject* MakePill(GameObject* parent, const char* name, const char* sprite, const char* label) {
    GameObject* pill = UiBuilder::Stretch(parent, name)->gameObject();
    auto* image = pill->AddComponent<Image>();
    UiBuilder::Slice(image, sprite);
    image->raycastTarget = false;
    UiBuilder::Label(pill, "Text", {0.5f, 0.5f}, {0, 5}, {200, 70}, 44, label);
    return pill;
}
}  // namespace

void SettingButton::Awake() {
    on_ = gameObject()->Find("On");
    off_ = gameObject()->Find("Off");
    // Pills are built only when both children are missing; a scene that gives just one keeps it
    // alone, which is why UpdateStatus checks each pointer.
    if (!on_ && !off_) {
        on_ = MakePill(gameObject(), "On", "Sprites/button_green", "ON");
        off_ = MakePill(gameObject(), "Off", "Sprites/button_grey", "OFF");
    }
    button_ = GetComponent<Button>();
    if (!button_) {
        // The pills only draw; a clear face on the switch itself takes the tap.
        if (!GetComponent<Graphic>()) gameObject()->AddComponent<Image>()->SetColor({1, 1, 1, 0});
        button_ = gameObject()->AddComponent<Button>();
    }
    // Shows a state set before waking, when UpdateStatus could only store it; with none set, the
    // switch starts off.
    UpdateStatus(status_);
}

void SettingButton::UpdateStatus(bool status) {
    status_ = status;
    if (on_) on_->SetActive(status);
    if (off_) off_->SetActive(!status);
}

}  // namespace Core::Common
