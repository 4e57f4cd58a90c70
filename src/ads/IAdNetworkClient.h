#pragma once
// The ad network as the adapter talks to it: load one ad of a kind for a unit. The answer comes
// on the network's own thread.
#include <functional>
#include <memory>
#include <string>

#include "ads/AdKind.h"
#include "ads/IFullScreenAd.h"

namespace Core::Platform::AdsBase::Scripts {

class IAdNetworkClient {
  public:
    /// The loaded ad, or null with the error text.
    using LoadDone =
        std::function<void(std::shared_ptr<IFullScreenAd> ad, const std::string& error)>;

    virtual ~IAdNetworkClient() = default;
    /// Starts the network with the application id; failures are reported as load errors later.
    virtual void Initialize(const std::string& appId) = 0;
    /// Highest content rating of the ads served ("G", "PG", "T", "MA"); throws on an unknown one.
    virtual void SetMaxAdContentRating(const std::string& rating) = 0;
    /// Asks for one ad; `done` runs once, on the network's thread.
    virtual void Load(AdKind kind, const std::string& unitId, const std::string& keyword,
                      LoadDone done) = 0;
};

}  // namespace Core::Platform::AdsBase::Scripts
