/*
 * Ties the session's events to the analytics sink for as long as the component is enabled.
 * OnEnable subscribes to eight events and keeps their tokens, and OnDisable gives the tokens back.
 * Three of the handlers go through SendCustomEvent, which adds the current level and records to a
 * sink shared by all listeners.
 */
#include "session/EventsListener.h"

#include <nlohmann/json.hpp>

#include "ads/AnalyticsSink.h"
#include "engine/ComponentFactory.h"
#include "session/LevelManager.h"
#include "shared/ServiceSettings.h"

using namespace engine;
using Core::Platform::AdsBase::Scripts::AnalyticsSink;

PONDLET_REGISTER_COMPONENT(EventsListener)

AnalyticsSink& EventsListener::Sink() {
    // Built on first use and then kept, so the collector address is read once, when the first
    // event is sent.
    static AnalyticsSink sink(AnalyticsSink::Options{
        EventsFile, Core::Config::ServiceSettings::Current().analyticsCollectorUrl, nullptr});
    return sink;
}

void EventsListener::SendCustomEvent(const std::string& name) {
    // Without a session the event is still recorded, with level 0.
    const int level = LevelManager::Instance ? LevelManager::Instance->currentLevel : 0;
    Sink().Record(name, nlohmann::json{{name, level}});
}

void EventsListener::OnEnable() {
    auto nothing = [] {};
    // The order must match the events array in OnDisable, since a token is paired with its event
    // by index alone.
    tokens_ = {LevelManager::OnMapState.Subscribe(nothing),
               LevelManager::OnEnterGame.Subscribe([] { SendCustomEvent("OnEnterGame"); }),
               LevelManager::OnLevelLoaded.Subscribe(nothing),
               LevelManager::OnMenuPlay.Subscribe(nothing),
               LevelManager::OnMenuComplete.Subscribe(nothing),
               LevelManager::OnStartPlay.Subscribe(nothing),
               LevelManager::OnWin.Subscribe([] { SendCustomEvent("OnWin"); }),
               LevelManager::OnLose.Subscribe([] { SendCustomEvent("OnLose"); })};
}

void EventsListener::OnDisable() {
    // An event added to OnEnable needs its entry here at the same position, and the token array's
    // size raised.
    GameStateEvents* events[] = {&LevelManager::OnMapState,     &LevelManager::OnEnterGame,
                                 &LevelManager::OnLevelLoaded,  &LevelManager::OnMenuPlay,
                                 &LevelManager::OnMenuComplete, &LevelManager::OnStartPlay,
                                 &LevelManager::OnWin,          &LevelManager::OnLose};
    for (size_t i = 0; i < tokens_.size(); ++i)
        events[i]->Unsubscribe(tokens_[i]);
    tokens_ = {};
}
