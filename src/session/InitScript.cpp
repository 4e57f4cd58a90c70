/*
 * Passes wallet, heart and booster changes on to the player's records and tells listeners about
 * boosters through two events. Start first overlays the settings asset on the component's fields,
 * then fills the coin mirror and sets the volumes. Every coin operation ends in ChangeCoins, which
 * writes the record and then the mirror, while hearts and boosters go straight to the inventory.
 * The mutating calls look the records up themselves and change nothing there when the lookup gives
 * null.
 */
#include "session/InitScript.h"

#include <nlohmann/json.hpp>

#include "economy/currency/CurrencyManager.h"
#include "economy/currency/LoadedRecords.h"
#include "economy/dialogs/SettingsDialog.h"
#include "economy/dialogs/SuggestRatingDialog.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/notify/NotifyManager.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/audio/AudioSource.h"
#include "session/CrossSceneVariables.h"
#include "session/GameSettingsScriptable.h"
#include "session/LevelManager.h"
#include "session/MusicBase.h"
#include "shared/SoundBase.h"
#include "utility/SceneInstance.h"

using namespace engine;
using Core::Currency::LoadedRecords;
using Core::Currency::LoadedRecordsFor;
using Core::Inventory::InventoryManager;

PONDLET_REGISTER_COMPONENT(InitScript)

namespace {
std::string BoostName(BoostType type) {
    return std::to_string(static_cast<int>(type));
}
}  // namespace

void InitScript::Serialize(Fields& f) {
    // ApplySettings runs this same list over the settings asset, so renaming a key here also
    // changes which setting reaches the field.
    f("FirstGems", FirstGems)("rewardedGems", rewardedGems)(
        "losingLifeEveryGame", losingLifeEveryGame)("ShowRateEvery", ShowRateEvery)(
        "RateURL", RateURL)("RateURLIOS", RateURLIOS);
}

void InitScript::Awake() {
    Utility::SceneInstance::Claim(Instance, this);
}

void InitScript::OnEnable() {
    // The handler captures this, so the token has to be handed back in OnDisable; otherwise a
    // settings change could call into a component that is gone.
    settingsToken_ =
        Core::Common::SettingsDialog::OnSettingsChanged.Subscribe([this] { ApplyVolumes(); });
}

void InitScript::OnDisable() {
    Core::Common::SettingsDialog::OnSettingsChanged.Unsubscribe(settingsToken_);
}

void InitScript::OnDestroy() {
    Utility::SceneInstance::Release(Instance, this);
}

void InitScript::ApplySettings() {
    try {
        // The asset is turned into JSON and read back through Serialize, so a setting reaches a
        // field by sharing its key and needs no copying code of its own.
        const nlohmann::json values =
            GameSettingsScriptable::Load(GameSettingsScriptable::DefaultPath).ToJson();
        Fields f(values, GameSettingsScriptable::DefaultPath, "", false);
        Serialize(f);
    } catch (const std::exception& e) {
        // An asset that fails to load leaves the fields as they were, and Start carries on.
        Debug::LogError(std::string("settings not applied: ") + e.what());
    }
}

void InitScript::Start() {
    ApplySettings();
    if (auto* records = LoadedRecords()) Coins = records->User.Coins;
    ApplyVolumes();
    // Only the direct children are switched off, not the canvas object itself; OpenMenuPlay later
    // switches on the one it needs.
    if (GameObject* global = GameObject::FindIncludingInactive("CanvasGlobal"))
        for (auto& child : global->children())
            child->SetActive(false);
}

void InitScript::ApplyVolumes() {
    auto* records = LoadedRecords();
    // Until the records are loaded the sources keep the volume they have.
    if (!records) return;
    if (MusicBase::Instance && MusicBase::Instance->audioSource)
        MusicBase::Instance->audioSource->SetVolume(records->Settings.IsMusicSoundOn ? 1.0f : 0.0f);
    if (SoundBase::Instance && SoundBase::Instance->audioSource)
        SoundBase::Instance->audioSource->SetVolume(records->Settings.IsEffectsSoundOn ? 1.0f
                                                                                       : 0.0f);
}

void InitScript::ChangeCoins(double newBalance) {
    auto* records = LoadedRecordsFor("a change of coins");
    if (!records) return;
    records->User.SetCoins(newBalance);
    // Read back from the record instead of copied from newBalance, so the screens show what was
    // really stored if SetCoins adjusts the value.
    Coins = records->User.Coins;
}

void InitScript::SetGems(int count) {
    ChangeCoins(count);
}

void InitScript::AddGems(int count) {
    // The sum starts from the stored balance, not from the Coins mirror.
    if (auto* records = LoadedRecordsFor("adding coins")) ChangeCoins(records->User.Coins + count);
}

void InitScript::SpendGems(int count) {
    auto* records = LoadedRecordsFor("spending coins");
    if (!records) return;
    // Comes after the records check, so the cash clip does not play when nothing can be charged.
    if (SoundBase::Instance) SoundBase::Instance->PlaySound(SoundBase::Instance->cash);
    ChangeCoins(records->User.Coins - count);
}

bool InitScript::Purchase(std::string_view priceText) {
    auto* records = LoadedRecordsFor("a purchase");
    if (!records) return false;
    const auto price = Core::Currency::CurrencyManager::ParsePrice(priceText);
    if (!price) {
        Debug::LogError("purchase refused: the price \"" + std::string(priceText) +
                        "\" is not a number of coins");
        return false;
    }
    // A balance equal to the price is enough: 100 coins buy an item for 100 and leave 0.
    if (records->User.Coins < *price) {
        Core::Notify::NotifyManager::ShowMessage("Not enough coins", 1.5f);
        return false;
    }
    SpendGems(*price);
    return true;
}

void InitScript::PurchaseSucceded() {
    AddGems(waitedPurchaseGems);
    // Zeroed so that a repeated call adds 0 coins instead of crediting the same purchase twice.
    waitedPurchaseGems = 0;
}

int InitScript::GetLife() const {
    auto* records = LoadedRecords();
    return records ? records->UserInventory.HeartCounter : 0;
}

void InitScript::AddLife(int count) {
    if (auto* records = LoadedRecordsFor("adding hearts")) records->UserInventory.AddHeart(count);
}

void InitScript::RestoreLifes() {
    // The full count comes from the remote configuration in the records, not from a constant here.
    if (auto* records = LoadedRecordsFor("restoring hearts"))
        records->UserInventory.SetHeart(records->GameRemoteConfig.MaxHeart);
}

void InitScript::SpendLife(int) {
    if (auto* records = LoadedRecordsFor("spending a heart")) records->UserInventory.SpendHeart();
}

void InitScript::BuyBoost(BoostType boostType) {
    // This overload only announces the purchase; the one with a count also credits the inventory.
    OnBoostBought.Invoke(boostType);
}

void InitScript::BuyBoost(BoostType boostType, int, int count) {
    const std::string key = InventoryManager::GetInventoryKeyByBoostType(boostType);
    // An empty key means the kind has no inventory entry, which is logged. A key that resolves to
    // no item is passed over silently.
    if (key.empty()) {
        Debug::Log("Not implement: " + BoostName(boostType));
    } else if (auto item = InventoryManager::GetItemTypeByName(key)) {
        item->Claim(count);
    }
    // Raised even when nothing was credited, so a listener must not take it as proof that the
    // stock grew.
    OnBoostBought.Invoke(boostType);
}

void InitScript::SpendBoost(BoostType boostType) {
    auto* records = LoadedRecordsFor("spending a booster");
    if (records) {
        auto& inventory = records->UserInventory;
        // Each kind has its own inventory call, so a new booster needs a case here; until then it
        // is logged by number and nothing is used up.
        switch (boostType) {
            case BoostType::Flower:
                inventory.UseFlowerBooster();
                break;
            case BoostType::Multicolor:
                inventory.UseMulticolorBooster();
                break;
            case BoostType::Spiral:
                inventory.UseSpiralBooster();
                break;
            case BoostType::Moves:
                inventory.UseMoreMoveItem();
                break;
            case BoostType::Hammer:
                inventory.UseHammerItem();
                break;
            default:
                Debug::Log("Not implement: " + BoostName(boostType));
                break;
        }
    }
    // Also raised when the records are not loaded or the kind has no case above.
    OnBoostSpent.Invoke(boostType);
}

void InitScript::ShowRate() {
    // The prompt may never have been active yet, so it is found where the scene keeps it.
    auto* rate = Core::Common::SuggestRatingDialog::Instance;
    if (!rate)
        if (GameObject* global = GameObject::FindIncludingInactive("CanvasGlobal"))
            if (GameObject* g = global->Find("SuggestRatingDialog"))
                rate = g->GetComponent<Core::Common::SuggestRatingDialog>();
    if (rate) rate->Show();
}

void InitScript::SaveLevelStarsCount(int level, int starsCount) {
    Debug::Log("Stars count " + std::to_string(starsCount) + " of level " + std::to_string(level) +
               " saved.");
    auto* records = LoadedRecordsFor("storing stars");
    if (!records) return;
    // The entry is read, changed in two fields and written back, so whatever else it holds about
    // the level is kept.
    auto stored = records->UserPlaying.GetUserLevel(level);
    stored.StarsCount = starsCount;
    stored.Level = level;
    records->UserPlaying.SetUserLevel(stored);
}

void InitScript::OpenMenuPlay(int num) {
    // Listeners hear this before the level is loaded, so they must not read the new level's data
    // from the manager yet.
    LevelManager::MenuPlayEvent();
    if (LevelManager::Instance) {
        try {
            LevelManager::Instance->LoadLevel(num);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("level menu not opened: ") + e.what());
            // Leaving here keeps openLevel at its previous value and the menu closed when the
            // level cannot be read.
            return;
        }
    }
    openLevel = num;
    CrossSceneVariables::openMenuPlay = false;
    if (GameObject* global = GameObject::FindIncludingInactive("CanvasGlobal"))
        if (GameObject* menu = global->Find("MenuPlay")) menu->SetActive(true);
}
