#include "app/StartupFlow.h"

#include "economy/storage/DataManager.h"
#include "engine/ComponentFactory.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "utility/Accessibility.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(StartupFlow)

std::string StartupFlow::nextScene = "level1";

void StartupFlow::Start() {
    auto open = [this] {
        if (requested_) return;
        requested_ = true;
        SceneManager::LoadScene(nextScene);
    };
    if (auto* data = Core::Storage::DataManager::Instance) {
        data->AddAfterLoadDataCallbacks([data] {
            Utility::Accessibility::SetColorBlind(data->Settings.IsColorBlindOn);
            Utility::Accessibility::SetReducedMotion(data->Settings.IsReducedMotionOn);
        });
        data->AddAfterLoadDataCallbacks(open);
    } else {
        Debug::LogWarning("no data manager in the start-up scene: opening " + nextScene +
                          " at once");
        open();
    }
}
