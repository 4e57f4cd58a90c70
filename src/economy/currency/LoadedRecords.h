#pragma once
// The economy reads and writes the player's records only once they are loaded: a change made
// before that would be overwritten by the load, or would write defaults over the stored wallet.
#include <string>

#include "economy/storage/DataManager.h"
#include "engine/Log.h"

namespace Core::Currency {

/// The data manager once its records are loaded, else null.
inline Storage::DataManager* LoadedRecords() {
    Storage::DataManager* manager = Storage::DataManager::Instance;
    return manager && manager->IsLoaded() ? manager : nullptr;
}

/// As LoadedRecords, logging that `what` was refused when the records are not there.
inline Storage::DataManager* LoadedRecordsFor(const std::string& what) {
    Storage::DataManager* manager = LoadedRecords();
    if (!manager) engine::Debug::LogWarning(what + " refused: the player's records are not loaded");
    return manager;
}

}  // namespace Core::Currency
