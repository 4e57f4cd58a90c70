/*
 * Keeps the proxy in force and mirrors it in GoogleProxy, which is switched first so that it does
 * not point at the destroyed one.
 */
#include "ads/PlatformProxy.h"

#include "utility/ProcessInstance.h"

namespace Core::Platform::IPlatformBase {

namespace {
Utility::ProcessInstance<PlatformProxy> instance;
}  // namespace

PlatformProxy* PlatformProxy::getInstance() {
    return instance.get();
}

void PlatformProxy::SetInstance(std::unique_ptr<PlatformProxy> proxy) {
    GoogleProxy = proxy.get();
    instance.Reset(std::move(proxy));
}

}  // namespace Core::Platform::IPlatformBase
