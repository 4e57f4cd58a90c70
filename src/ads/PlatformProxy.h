#pragma once
// The proxy the game actually builds over the platform services; the start-up flow builds it,
// with the services, and publishes it in GoogleProxy.
#include <memory>

#include "ads/PlatformGoogleProxy.h"

namespace Core::Platform::IPlatformBase {

class PlatformProxy : public PlatformGoogleProxy {
  public:
    /// The proxy in force, or null before the start-up flow built it. Safe from any thread.
    static PlatformProxy* getInstance();
    /// Puts `proxy` in force and publishes it in GoogleProxy (null: none), destroying the one
    /// before.
    static void SetInstance(std::unique_ptr<PlatformProxy> proxy);
};

}  // namespace Core::Platform::IPlatformBase
