/*
 * Runs one endless coroutine that walks the hand along the manager's points, leg by leg, and is
 * restarted from scratch on each enable.
 */
#include "session/HandTutorial.h"

#include <algorithm>

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "session/TutorialManager.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(HandTutorial)

void HandTutorial::OnEnable() {
    PrepareAnimateHand();
}

void HandTutorial::PrepareAnimateHand() {
    // Without this, a second call would leave two coroutines moving the same hand.
    StopAllCoroutines();
    StartCoroutine(AnimateHand());
}

Routine HandTutorial::AnimateHand() {
    while (true) {
        const auto points = tutorialManager ? tutorialManager->GetItemsPositions()
                                            : std::vector<Vector3>{};
        // Written as k + 1 < size because size() - 1 would wrap on an empty list.
        for (size_t k = 0; k + 1 < points.size(); ++k) {
            transform().SetPosition(points[k]);
            const Vector2 start{points[k].x, points[k].y};
            const Vector2 end{points[k + 1].x, points[k + 1].y};
            // The floor avoids dividing by zero when two points coincide.
            const float distance = std::max(Vector2::Distance(start, end), 1e-3f);
            const double startTime = Time::time;
            float fraction = 0.0f;
            while (fraction < 1.0f) {
                fraction = static_cast<float>(Time::time - startTime) * kSpeed / distance;
                const Vector2 at = start + (end - start) * std::clamp(fraction, 0.0f, 1.0f);
                transform().SetPosition({at.x, at.y, 0});
                co_await NextPhysicsStep{};
            }
        }
        // With fewer than two points this is the loop's only suspension; without it the loop would
        // never yield.
        co_await NextPhysicsStep{};
    }
}
