/*
 * Moves the avatar along a straight line in a coroutine, keeping z at 0, and reports arrival
 * through a callback.
 */
#include "map/WaypointsMover.h"

#include <algorithm>
#include <utility>

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(WaypointsMover)

void WaypointsMover::Move(Vector3 from, Vector3 to, std::function<void()> finished) {
    // Two glides would fight over the position. The interrupted one's callback is replaced without
    // being run.
    if (glide_) StopCoroutine(glide_);
    finished_ = std::move(finished);
    transform().SetPosition({from.x, from.y, 0});
    running_ = true;
    glide_ = StartCoroutine(Glide(from, to));
}

void WaypointsMover::Place(Vector3 at) {
    if (glide_) StopCoroutine(glide_);
    glide_ = {};
    running_ = false;
    finished_ = nullptr;
    transform().SetPosition({at.x, at.y, 0});
}

Routine WaypointsMover::Glide(Vector3 from, Vector3 to) {
    const double start = Time::time;
    float t = 0.0f;
    while (true) {
        if (start + kGlideSeconds <= Time::time) {
            running_ = false;
            transform().SetPosition({to.x, to.y, 0});
            // The callback is taken out and running_ cleared first, so it may itself call Move
            // without its new callback being wiped.
            auto finished = std::move(finished_);
            finished_ = nullptr;
            if (finished) finished();
            co_return;
        }
        // From x = 2 to x = 6, t = 0.25 gives x = 3.
        const float k = std::clamp(t / kGlideSeconds, 0.0f, 1.0f);
        transform().SetPosition({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k, 0});
        t += Time::deltaTime;
        co_await EndOfFrame{};
    }
}
