#pragma once
// Owns every save record for the whole run, loads them at start and writes them through the
// main-thread queue.
//
// Start-up: the stored tuning is loaded at once; then one HTTP request to the connectivity page
// decides between online and offline. Online, the records wait for the remote configuration
// (the start-up flow has built the platform services, whose fetch has begun) and load on the
// first of: the activated tuning has been read, the fetch ended without activation, the service is
// unavailable, or a deadline. Offline (or with no connectivity address) they load at once. The
// loading sequence runs at most once; a later activation only applies and saves the tuning. Nothing
// may read a record before the after-load callbacks run.
#include <array>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "economy/storage/Common.h"
#include "economy/storage/DailyReward.h"
#include "economy/storage/DataStorage.h"
#include "economy/storage/GameRemoteConfig.h"
#include "economy/storage/Settings.h"
#include "economy/storage/ShopInventory.h"
#include "economy/storage/Spinner.h"
#include "economy/storage/User.h"
#include "economy/storage/UserInventory.h"
#include "economy/storage/UserPlaying.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "shared/MainThreadManager.h"

namespace Core::Storage {

class DataManager : public engine::Component {
  public:
    /// The live manager; null until one has woken. Main thread only.
    static inline DataManager* Instance = nullptr;

    /// The remote-configuration key of the game tuning.
    static constexpr const char* TuningKey = "game_remote_config_data";
    /// How long the connectivity page may take before the game plays offline.
    static inline std::chrono::milliseconds connectivityTimeout{5000};
    /// How long, online, the records wait for the remote configuration.
    static inline std::chrono::milliseconds remoteConfigDeadline{4000};

    Core::Storage::User User;
    Core::Storage::UserInventory UserInventory;
    Core::Storage::UserPlaying UserPlaying;
    Core::Storage::Settings Settings;
    Core::Storage::DailyReward DailyReward;
    Core::Storage::Common Common;
    Core::Storage::ShopInventory ShopInventory;
    Core::Storage::Spinner Spinner;
    Core::Storage::GameRemoteConfig GameRemoteConfig;

    /// Runs once, when the records have been loaded.
    engine::Event<> AfterLoadDataCallback;

    /// Queues a write of the manager's record of type T. The queued action serialises the record
    /// as it is when it runs, so several saves in one frame write the latest state once. Main
    /// thread only. A record that is not the manager's own is not written, and neither is one
    /// saved before the records were read at start (it holds only defaults and would overwrite
    /// the player's file); the tuning is the exception, as the remote configuration may arrive
    /// first.
    template <class T>
    static void Save(const T& record) {
        constexpr int slot = SlotOf<T>();
        DataManager* manager = Instance;
        if (!manager) return;
        if (&record != &manager->Record<T>()) {
            engine::Debug::LogWarning(std::string("a copy of ") + T::ClassName +
                                      " was saved; only the data manager's own record is stored");
            return;
        }
        if (!manager->recordsRead_ && slot != SlotOf<Storage::GameRemoteConfig>()) {
            engine::Debug::LogWarning(std::string(T::ClassName) +
                                      " changed before the records were loaded; not saved, the "
                                      "stored record is loaded instead");
            return;
        }
        if (manager->pending_[slot]) return;
        manager->pending_[slot] = true;
        MainThreadManager::EnQuene([] {
            if (Instance) Instance->WritePending(slot);
        });
    }

    /// record = the stored record (or its defaults), at once. A file that could not be read at
    /// all is not saved over for the rest of the run: the player's data may still be in it.
    template <class T>
    void Load(T& record) {
        LoadOutcome outcome = LoadOutcome::Missing;
        record = DataStorage::Load<T>(&outcome);
        unreadable_[SlotOf<T>()] = outcome == LoadOutcome::Unreadable;
    }
    /// True when the stored file of T could not be read at its load, so T is not saved.
    template <class T>
    bool SavesHeldBack() const {
        return unreadable_[SlotOf<T>()];
    }

    /// Adds an after-load callback; once the records are loaded it runs at once instead.
    void AddAfterLoadDataCallbacks(std::function<void()> callback);
    /// The activated remote configuration's callback: reads the remote tuning, then loads the
    /// records unless they are loaded already. The argument is not used.
    void LoadAll(bool activated);
    bool IsLoaded() const { return loaded_; }
    /// Writes every record with a save still queued, now.
    void FlushPendingSaves();

    /// The tuning that record constructors read: the manager's, or the defaults without one.
    static const Core::Storage::GameRemoteConfig& Tuning();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    template <class T>
    static constexpr int SlotOf() {
        // The same order as Records().
        using Owned = std::tuple<Storage::GameRemoteConfig, Storage::User, Storage::UserInventory,
                                 Storage::UserPlaying, Storage::Settings, Storage::DailyReward,
                                 Storage::Common, Storage::ShopInventory, Storage::Spinner>;
        constexpr int slot =
            IndexIn<T, Owned>(std::make_index_sequence<std::tuple_size_v<Owned>>{});
        static_assert(slot >= 0, "the data manager owns no record of this type");
        return slot;
    }
    template <class T, class Tuple, std::size_t... I>
    static constexpr int IndexIn(std::index_sequence<I...>) {
        int index = -1;
        ((index = std::is_same_v<T, std::tuple_element_t<I, Tuple>> ? static_cast<int>(I) : index),
         ...);
        return index;
    }
    /// The records in loading order (the tuning first: User and UserInventory read it). Defined
    /// before Record(), which cannot use a deduced return type before it is known.
    auto Records() {
        return std::tie(GameRemoteConfig, User, UserInventory, UserPlaying, Settings, DailyReward,
                        Common, ShopInventory, Spinner);
    }
    template <class T>
    T& Record() {
        return std::get<SlotOf<T>()>(Records());
    }

    engine::Routine StartUp();
    void RunLoadingSequence();
    void NewDayReset();
    void SaveAdsPolicy();
    void FinishTuningRead(bool available);
    bool RemoteConfigSettled() const;
    void HoldForLateRemoteConfig();
    void WritePending(int slot);
    template <class T>
    void WriteRecord(const T& record) {
        // Said once, at the load: the file may still hold the player's data.
        if (unreadable_[SlotOf<T>()]) return;
        try {
            DataStorage::Save(record);
        } catch (const std::exception& e) {
            // The record stays valid in memory; its next save rewrites the whole file.
            engine::Debug::LogError(std::string(T::ClassName) + " not saved: " + e.what());
        }
    }

    std::array<bool, 9> pending_{};
    std::array<bool, 9> unreadable_{};  ///< the file could not be read: never written this run
    bool recordsRead_ = false;          ///< the loading sequence has read every record
    bool loaded_ = false;               ///< and has run the after-load callbacks
    bool tuningReadPending_ = false;
    std::uint64_t fetchCompleteToken_ = 0;
};

}  // namespace Core::Storage
