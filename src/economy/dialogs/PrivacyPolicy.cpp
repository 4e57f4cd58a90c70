/*
 * Hands the configured policy address to the URL opener when the Button on the same object is
 * tapped; the address is read at each call.
 */
#include "economy/dialogs/PrivacyPolicy.h"

#include "engine/ComponentFactory.h"
#include "engine/UrlOpener.h"
#include "engine/ui/Button.h"
#include "shared/ServiceSettings.h"

namespace Core::Common {

PONDLET_REGISTER_COMPONENT(PrivacyPolicy)

bool PrivacyPolicy::PolicyButton() {
    return engine::UrlOpener::Open(Core::Config::ServiceSettings::Current().privacyPageUrl);
}

void PrivacyPolicy::Start() {
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.Subscribe([] { PolicyButton(); });
}

}  // namespace Core::Common
