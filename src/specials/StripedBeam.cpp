/*
 * Animates one band by its age: the length grows with an ease-out while the height and alpha sink
 * later on. Awake records the full scale and alpha, OnEnable restarts the age, and Update switches
 * the object off once its lifetime is over.
 */
#include "specials/StripedBeam.h"

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(StripedBeam)

void StripedBeam::Serialize(Fields& f) {
    f("growTime", growTime)("lifetime", lifetime);
}

void StripedBeam::Awake() {
    band_ = gameObject()->GetComponentInChildren<SpriteRenderer>(true);
    if (band_) {
        // Recorded once, since Update overwrites both values on the sprite.
        fullScale_ = band_->transform().localScale();
        alpha_ = band_->color().a;
    }
}

void StripedBeam::OnEnable() {
    age_ = 0.0f;
    // Applies the starting shape right away, so a reused band does not show its last one.
    Update();
}

void StripedBeam::Update() {
    // Leaving here also keeps a zero lifetime away from the division in the fade.
    if (age_ >= lifetime) {
        gameObject()->SetActive(false);
        return;
    }
    if (band_) {
        const float grow = growTime > 0 ? Mathf::Clamp01(age_ / growTime) : 1.0f;
        // Fast at first, then slower: halfway through growTime, eased is 0.75 and the length
        // 0.7625 of full. With a lifetime of 0.45 the fade starts at 0.18, and at 0.315 it is 0.5,
        // which makes the height 0.8.
        const float eased = 1.0f - (1.0f - grow) * (1.0f - grow);
        const float fadeFrom = lifetime * 0.4f;
        const float fade = age_ <= fadeFrom
                               ? 1.0f
                               : 1.0f - Mathf::Clamp01((age_ - fadeFrom) / (lifetime - fadeFrom));
        band_->transform().SetLocalScale({fullScale_.x * (0.05f + 0.95f * eased),
                                          fullScale_.y * (0.6f + 0.4f * fade), fullScale_.z});
        band_->SetColor(band_->color().WithAlpha(alpha_ * fade));
    }
    age_ += Time::deltaTime;
}
