/*
 * Turns impact and vibration requests into rumble pulses, each a strength, a length in
 * milliseconds and a fallback message. Play drops the pulse when haptics are off, otherwise gets
 * the device from Device, which probes on the first pulse that needs it. All calls share one State
 * without a lock, and Shutdown returns it to unprobed.
 */
#include "engine/Haptics.h"

#include <SDL.h>

#include <string>

#include "engine/Application.h"
#include "engine/Log.h"

namespace engine {

namespace {

struct Pulse {
    float strength;  ///< 0..1
    Uint32 ms;
    const char* message;  ///< logged when no device plays it
};

struct State {
    bool enabled = true;
    bool probed = false;
    bool subsystem = false;
    SDL_Haptic* device = nullptr;
};

State& TheState() {
    static State state;
    return state;
}

Pulse PulseOf(ImpactStrength strength) {
    switch (strength) {
        case ImpactStrength::Soft:
            return {0.2f, 30, "haptics: soft impact"};
        case ImpactStrength::Light:
            return {0.3f, 20, "haptics: light impact"};
        case ImpactStrength::Medium:
            return {0.5f, 30, "haptics: medium impact"};
        case ImpactStrength::Heavy:
            return {0.8f, 40, "haptics: heavy impact"};
        case ImpactStrength::Rigid:
            return {1.0f, 15, "haptics: rigid impact"};
    }
    // Reached only by a value outside the enumerators, such as a cast integer; it plays like
    // Medium.
    return {0.5f, 30, "haptics: impact"};
}

/// Looks for a rumble device once. Failures are tolerated: the pulses fall back to the log.
SDL_Haptic* Device(State& s) {
    if (s.probed) return s.device;
    // Set before the attempts, so a failed probe is remembered too: later pulses neither retry nor
    // repeat the warning until Shutdown.
    s.probed = true;
    // Runs without a window (tests, the bot) never touch input devices.
    if (Application::runMode != RunMode::Window) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        Debug::LogWarning(std::string("haptics unavailable: ") + SDL_GetError());
        return nullptr;
    }
    // Recorded before a device is found, so Shutdown balances the init even when none is.
    s.subsystem = true;
    if (SDL_NumHaptics() < 1) return nullptr;
    SDL_Haptic* device = SDL_HapticOpen(0);
    if (!device) {
        Debug::LogWarning(std::string("haptics: cannot open the device: ") + SDL_GetError());
        return nullptr;
    }
    if (SDL_HapticRumbleSupported(device) != SDL_TRUE || SDL_HapticRumbleInit(device) != 0) {
        SDL_HapticClose(device);
        return nullptr;
    }
    s.device = device;
    return device;
}

void Play(const Pulse& pulse) {
    State& s = TheState();
    if (!s.enabled) return;
    // A device that refuses the pulse (nonzero result) also ends in the log line.
    if (SDL_Haptic* d = Device(s); d && SDL_HapticRumblePlay(d, pulse.strength, pulse.ms) == 0)
        return;
    Debug::Log(pulse.message);
}

}  // namespace

void Haptics::Impact(ImpactStrength strength) {
    Play(PulseOf(strength));
}

void Haptics::Vibrate() {
    Play({0.75f, 400, "haptics: vibrate"});
}

void Haptics::SetEnabled(bool enabled) {
    TheState().enabled = enabled;
}

bool Haptics::IsEnabled() {
    return TheState().enabled;
}

void Haptics::Shutdown() {
    State& s = TheState();
    // The device must close before its subsystem quits. The enabled switch keeps its value.
    if (s.device) SDL_HapticClose(s.device);
    if (s.subsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    s.device = nullptr;
    s.subsystem = false;
    s.probed = false;
}

}  // namespace engine
