/*
 * Puts each message on screen as a separate child of "CanvasGlobal" and remembers it in live_ to
 * work out where the next one goes. ShowMessage is the static way in and forwards to the one
 * Instance; Show prunes the list, builds the notice, sorts it on top and plays it. live_ does not
 * keep the notices alive: they destroy themselves, and their references then test false.
 */
#include "economy/notify/NotifyManager.h"

#include <algorithm>

#include "economy/config/SystemConfig.h"
#include "economy/notify/AlertMessage.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "utility/PersistentInstance.h"

using namespace engine;

namespace Core::Notify {

PONDLET_REGISTER_COMPONENT(NotifyManager)

void NotifyManager::Serialize(Fields& f) {
    f("alertMessagePrefab", alertMessagePrefab);
}

void NotifyManager::Awake() {
    if (!Utility::PersistentInstance::Claim(Instance, this)) return;
    // Room for eight without regrowing; more are still accepted.
    live_.reserve(8);
}

void NotifyManager::OnDestroy() {
    Utility::PersistentInstance::Release(Instance, this);
}

void NotifyManager::ShowMessage(const std::string& message, float) {
    Debug::Log("notice: " + message);
    if (Instance) Instance->Show(message);
}

int NotifyManager::ActiveCount() {
    if (!Instance) return 0;
    // Counts instead of taking the size, since ended notices stay in live_ until the next Show.
    return static_cast<int>(std::count_if(Instance->live_.begin(), Instance->live_.end(),
                                          [](const Ref<AlertMessage>& a) { return bool(a); }));
}

void NotifyManager::Show(const std::string& message) {
    GameObject* global = GameObject::FindIncludingInactive("CanvasGlobal");
    if (!global) return;
    // Must come before y is worked out below, or ended notices would still take up a place.
    std::erase_if(live_, [](const Ref<AlertMessage>& a) { return !a; });
    GameObject* notice = alertMessagePrefab.empty()
                             ? GameObject::Create("AlertMessage", global)
                             : SceneManager::Instantiate(alertMessagePrefab, global);
    if (!notice) return;
    // Play changes only y, so the x of 0 set here is where the notice stays.
    notice->transform().SetLocalPosition({0, 0, 0});
    notice->transform().SetLocalScale({1, 1, 1});
    // Its own canvas puts it over every dialog.
    auto* canvas = notice->GetComponent<Canvas>();
    if (!canvas) canvas = notice->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->SetSortingLayerName("UI");
    canvas->SetSortingOrder(1000);
    auto* alert = notice->GetComponent<AlertMessage>();
    if (!alert) alert = notice->AddComponent<AlertMessage>();
    // The new notice is not yet counted: the first gets 700, and a third with two still alive gets
    // 700 - 2 × 150 = 400.
    const float y = NoticeY - StackStep * static_cast<float>(live_.size());
    alert->Play(message, Config::SystemConfig::NoticeSeconds, y);
    live_.emplace_back(alert);
}

}  // namespace Core::Notify
