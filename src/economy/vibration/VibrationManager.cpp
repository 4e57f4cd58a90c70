/*
 * Carries the stored haptics switch over to the device. Awake claims the shared Instance, Start
 * asks to be called back after the records load, and that callback runs InitVibration.
 */
#include "economy/vibration/VibrationManager.h"

#include "economy/currency/LoadedRecords.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "utility/PersistentInstance.h"

using namespace engine;

namespace Core::Vibration {

PONDLET_REGISTER_COMPONENT(VibrationManager)

void VibrationManager::Awake() {
    Debug::Log("VibrationManager");
    Utility::PersistentInstance::Claim(Instance, this);
}

void VibrationManager::Start() {
    // A manager that does not hold Instance registers no callback.
    if (Instance != this) return;
    if (auto* data = Storage::DataManager::Instance)
        data->AddAfterLoadDataCallbacks([] {
            // Captures no pointer and looks Instance up when it runs, as the manager may be gone
            // by then.
            if (Instance) Instance->InitVibration();
        });
}

void VibrationManager::OnDestroy() {
    Utility::PersistentInstance::Release(Instance, this);
}

void VibrationManager::RunHaptic(ImpactStrength type) {
    Haptics::Impact(type);
}

void VibrationManager::SetHapticsStatus(bool status) {
    auto* records = Currency::LoadedRecordsFor("the haptics switch");
    // Without records neither the device nor the setting changes, so the two stay in step.
    if (!records) return;
    Haptics::SetEnabled(status);
    records->Settings.SetIsHapticsStatus(status);
}

void VibrationManager::InitVibration() {
    if (auto* records = Currency::LoadedRecords())
        Haptics::SetEnabled(records->Settings.IsHapticsOn);
}

}  // namespace Core::Vibration
