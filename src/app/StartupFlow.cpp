#include "app/StartupFlow.h"

#include "economy/storage/DataManager.h"
#include "engine/ComponentFactory.h"
#include "map/Loading.h"
#include "utility/Accessibility.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(StartupFlow)

std::string StartupFlow::nextScene = "map";

void StartupFlow::Awake() {
    Loading::sceneToLoad = nextScene;
}

void StartupFlow::Start() {
    if (auto* data = Core::Storage::DataManager::Instance) {
        data->AddAfterLoadDataCallbacks([data] {
            Utility::Accessibility::SetColorBlind(data->Settings.IsColorBlindOn);
            Utility::Accessibility::SetReducedMotion(data->Settings.IsReducedMotionOn);
        });
    }
}
