/*
 * Subscribes the click sound to the Button on the same object; without a Button it does nothing,
 * and without a SoundBase a tap is silent.
 */
#include "economy/dialogs/ButtonClickEvent.h"

#include "engine/ComponentFactory.h"
#include "engine/ui/Button.h"
#include "shared/SoundBase.h"

namespace Core::Common {

PONDLET_REGISTER_COMPONENT(ButtonClickEvent)

void ButtonClickEvent::Start() {
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.Subscribe([] {
            if (SoundBase::Instance) SoundBase::Instance->PlaySound(SoundBase::Instance->click);
        });
}

}  // namespace Core::Common
