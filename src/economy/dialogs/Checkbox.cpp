/*
 * Keeps a flag and shows the "Selected" child to match it. Taps flip the flag, and code sets it
 * through InitState.
 */
#include "economy/dialogs/Checkbox.h"

#include <utility>

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace Core::Common {

PONDLET_REGISTER_COMPONENT(Checkbox)

void Checkbox::Awake() {
    selected_ = gameObject()->Find("Selected");
    button_ = GetComponent<Button>();
    if (!button_) button_ = gameObject()->AddComponent<Button>();
    button_->onClick.Subscribe([this] {
        isSelected = !isSelected;
        Show();
    });
    // Applies a state that InitState may have set before waking, when selected_ was still null.
    Show();
}

void Checkbox::Show() {
    if (selected_) selected_->SetActive(isSelected);
}

void Checkbox::InitState(bool selected) {
    isSelected = selected;
    Show();
}

void Checkbox::UnCheck() {
    InitState(false);
}

void Checkbox::AddClickEvent(std::function<void()> action) {
    // Needs Awake to have run, since button_ is null until then and the action would not be kept.
    if (button_ && action) button_->onClick.Subscribe(std::move(action));
}

}  // namespace Core::Common
