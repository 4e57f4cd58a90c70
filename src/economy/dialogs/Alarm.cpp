/*
 * Switches its whole game object on and off; it turns itself off on waking, so it shows only after
 * a later call.
 */
#include "economy/dialogs/Alarm.h"

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"

namespace Core::Common {

PONDLET_REGISTER_COMPONENT(Alarm)

void Alarm::Awake() {
    gameObject()->SetActive(false);
}

void Alarm::ToggleShowAlarmReminder(bool status) {
    gameObject()->SetActive(status);
}

}  // namespace Core::Common
