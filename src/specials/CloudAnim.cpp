/*
 * One endless coroutine moves the cloud: a first leg from a random x, then full passes between the
 * two ends, which swap after each pass. Height and speed are fixed once at the start.
 */
#include "specials/CloudAnim.h"

#include <algorithm>
#include <utility>

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/Random.h"
#include "engine/Time.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(CloudAnim)

void CloudAnim::Serialize(Fields& f) {
    f("dirLeft", dirLeft);
}

void CloudAnim::Start() {
    StartCoroutine(Drift());
}

Routine CloudAnim::Drift() {
    const float y = transform().position().y;
    const Vector2 start{Random::insideUnitCircle().x * kStartSpread, y};
    Vector2 first{dirLeft ? kEnd : -kEnd, y};
    Vector2 second{dirLeft ? -kEnd : kEnd, y};
    // The integer range leaves out its upper bound, giving 2, 3 or 4.
    const auto speed = static_cast<float>(Random::Range(2, 5));
    co_await Leg(start, second, speed);
    for (;;) {
        co_await Leg(first, second, speed);
        std::swap(first, second);
    }
}

Routine CloudAnim::Leg(Vector2 from, Vector2 to, float speed) {
    const float length = Vector2::Distance(from, to);
    if (length <= 0.0f) co_return;
    float elapsed = 0.0f;
    for (;;) {
        // At speed 3 a 30-unit pass takes 10 seconds: after 5 seconds the fraction is 15 / 30 =
        // 0.5.
        const float fraction = std::max(0.0f, elapsed * speed / length);
        const Vector2 p = Vector2::Lerp(from, to, fraction);
        transform().SetPosition({p.x, p.y, 0.0f});
        if (fraction >= 1.0f) co_return;
        co_await NextFrame();
        elapsed += Time::deltaTime;
    }
}
