/*
 * Throws a ring of stars outwards from the object's centre, shrinking them as they fly and hiding
 * them at the end. Play fills the pool up to count on demand, then resets and restarts each star
 * it uses, so it may be called again while a burst is still running.
 */
#include "economy/spinner/SpinnerSparkle.h"

#include <cmath>

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "utility/UiBuilder.h"

using namespace engine;

namespace Core::Spinner::Scripts::UI {

PONDLET_REGISTER_COMPONENT(SpinnerSparkle)

namespace {
constexpr Color kStar{1.0f, 0.93f, 0.55f, 1.0f};
}

void SpinnerSparkle::Play() {
    while (static_cast<int>(stars_.size()) < count) {
        Image* star = Utility::UiBuilder::Picture(gameObject(), "Star", "Sprites/star",
                                                  {0.5f, 0.5f}, {0, 0}, {44, 44});
        star->SetColor(kStar);
        star->gameObject()->SetActive(false);
        stars_.push_back(star->gameObject());
    }
    for (int i = 0; i < count; ++i) {
        GameObject* star = stars_[static_cast<size_t>(i)];
        // Both tweens below carry the star as their target, so this one call stops the move and
        // the shrink of an earlier burst before position and scale are reset.
        Tweens::Kill(star);
        star->SetActive(true);
        Transform& t = star->transform();
        t.SetLocalPosition({0, 0, 0});
        t.SetLocalScale(Vector3::one());
        // Each star gets its own sector and lands somewhere in the first half of it, so directions
        // vary without bunching. With count 10, star 3 and a random value of 0.5 the angle is 3.25
        // * 36 = 117 degrees.
        const float angle = (static_cast<float>(i) + Random::value() * 0.5f) * 2.0f * Mathf::PI /
                            static_cast<float>(count);
        // Between 60 and 100 percent of distance: 90 to 150 with the default.
        const float reach = distance * (0.6f + 0.4f * Random::value());
        Tweens::LocalMove(t, {std::cos(angle) * reach, std::sin(angle) * reach, 0}, lifetime)
            .SetEase(Ease::OutCubic)
            .SetUpdate(true)
            .SetTarget(star);
        // Lasts as long as the move, so its completion can hide the star for both.
        Tweens::Scale(t, 0.2f, lifetime)
            .SetEase(Ease::InQuad)
            .SetUpdate(true)
            .SetTarget(star)
            .OnComplete([star] { star->SetActive(false); });
    }
}

}  // namespace Core::Spinner::Scripts::UI
