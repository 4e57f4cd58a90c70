/*
 * Gives the physics components their option enums, and name tables that pair enumerators with the
 * text used for them in data. Rigidbody2D stores most of these values and translates them into
 * Box2D settings. The constraint flags are the one set meant to be combined, so they have their
 * own operators.
 */
#pragma once
// Enumerations of the 2D physics layer, readable by name from scene and template files.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Fields.h"

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Force acts over the coming step, while Impulse changes velocity at once: an impulse of 6 on a
// mass of 2 adds 3 units per second.
enum class ForceMode2D { Force, Impulse };

// StartAsleep matters when the body is created; NeverSleep turns off Box2D's sleeping for as long
// as it is set.
enum class RigidbodySleepMode2D { NeverSleep, StartAwake, StartAsleep };

/// Continuous detection keeps fast bodies from tunnelling through thin walls, at a cost.
enum class CollisionDetectionMode2D { Discrete, Continuous };

/// Bit flags; combine with `|`.
enum class RigidbodyConstraints2D : std::uint8_t {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezeRotation = 4,
    FreezePosition = FreezePositionX | FreezePositionY,
    FreezeAll = FreezePosition | FreezeRotation,
};
// Scoped enums have no built-in `|`. FreezePositionX | FreezeRotation gives 1 | 4 = 5.
inline RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<std::uint8_t>(a) |
                                               static_cast<std::uint8_t>(b));
}
// True when at least one bit is shared, so testing FreezePositionX against FreezePosition (1 & 3)
// succeeds. Testing for None always gives false.
inline bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) != 0;
}

/// When the world steps: once per frame with the frame's scaled time, or only through
/// Physics2D::Simulate.
enum class SimulationMode2D { Update, Script };

template <>
struct EnumNames<RigidbodyType2D> {
    static std::vector<std::pair<const char*, RigidbodyType2D>> names() {
        return {{"Dynamic", RigidbodyType2D::Dynamic},
                {"Kinematic", RigidbodyType2D::Kinematic},
                {"Static", RigidbodyType2D::Static}};
    }
};

template <>
struct EnumNames<RigidbodySleepMode2D> {
    static std::vector<std::pair<const char*, RigidbodySleepMode2D>> names() {
        return {{"NeverSleep", RigidbodySleepMode2D::NeverSleep},
                {"StartAwake", RigidbodySleepMode2D::StartAwake},
                {"StartAsleep", RigidbodySleepMode2D::StartAsleep}};
    }
};

template <>
struct EnumNames<CollisionDetectionMode2D> {
    static std::vector<std::pair<const char*, CollisionDetectionMode2D>> names() {
        return {{"Discrete", CollisionDetectionMode2D::Discrete},
                {"Continuous", CollisionDetectionMode2D::Continuous}};
    }
};

template <>
struct EnumNames<RigidbodyConstraints2D> {
    // The combined values 3 and 7 have names of their own; a mix such as 5 matches no single
    // entry.
    static std::vector<std::pair<const char*, RigidbodyConstraints2D>> names() {
        return {{"None", RigidbodyConstraints2D::None},
                {"FreezePositionX", RigidbodyConstraints2D::FreezePositionX},
                {"FreezePositionY", RigidbodyConstraints2D::FreezePositionY},
                {"FreezeRotation", RigidbodyConstraints2D::FreezeRotation},
                {"FreezePosition", RigidbodyConstraints2D::FreezePosition},
                {"FreezeAll", RigidbodyConstraints2D::FreezeAll}};
    }
};

}  // namespace engine
