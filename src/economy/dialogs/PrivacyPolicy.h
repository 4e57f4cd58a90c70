#pragma once
// The privacy-policy link: opens the policy page of the service settings in the browser.
#include "engine/Component.h"

namespace Core::Common {

class PrivacyPolicy : public engine::Component {
  public:
    /// Opens the page; false when it is not an address the browser may be given.
    static bool PolicyButton();
    void Start() override;
};

}  // namespace Core::Common
