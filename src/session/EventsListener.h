#pragma once
// Listens to the session events and sends the custom analytics events "OnEnterGame", "OnWin" and
// "OnLose", each with one parameter: its own name mapped to the level number.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace Core::Platform::AdsBase::Scripts {
class AnalyticsSink;
}

class EventsListener : public engine::Component {
  public:
    /// The file in the data folder that receives the custom events, one JSON line each.
    static constexpr const char* EventsFile = "custom_events.jsonl";

    void OnEnable() override;
    void OnDisable() override;

    /// Sends `name` with the parameter {name: current level}.
    static void SendCustomEvent(const std::string& name);

  private:
    static Core::Platform::AdsBase::Scripts::AnalyticsSink& Sink();
    std::array<engine::EventToken, 8> tokens_{};
};
