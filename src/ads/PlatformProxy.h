#pragma once
// The proxy the game actually builds: the one place where the platform services are created.
#include "ads/PlatformGoogleProxy.h"

namespace Core::Platform::IPlatformBase {

class PlatformProxy : public PlatformGoogleProxy {
  public:
    /// The proxy, built on the first call: published in GoogleProxy first, then the analytics
    /// controller (which starts the remote-configuration fetch), then the ads policy record.
    /// Safe from any thread.
    static PlatformProxy* getInstance();
    /// Builds the proxy if it is not built yet.
    static void Init() { getInstance(); }
};

}  // namespace Core::Platform::IPlatformBase
