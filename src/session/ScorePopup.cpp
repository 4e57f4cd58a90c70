/*
 * Moves the popup and sets its text's alpha from one normalised age, recomputed each frame from
 * the stored start and colour so that no error builds up. OnEnable rewinds that state, and the
 * first Update after it captures the start position.
 */
#include "session/ScorePopup.h"

#include <algorithm>

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(ScorePopup)

void ScorePopup::Serialize(Fields& f) {
    f("rise", rise)("duration", duration)("fadeShare", fadeShare);
}

void ScorePopup::Awake() {
    text_ = gameObject()->GetComponentInChildren<Text>(true);
    if (text_) color_ = text_->color();
}

void ScorePopup::OnEnable() {
    age_ = 0.0f;
    // The session places the popup after taking it from the pool, so the climb starts from
    // wherever it stands on its first frame.
    placed_ = false;
    if (text_) text_->SetColor(color_);
}

void ScorePopup::Update() {
    if (!placed_) {
        start_ = transform().position();
        placed_ = true;
    }
    age_ += Time::deltaTime;
    // A duration of zero or less jumps straight to the end state.
    const float t = duration > 0.0f ? std::min(age_ / duration, 1.0f) : 1.0f;
    // Quadratic ease-out: at half the life the popup has made 75% of its climb.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    transform().SetPosition(start_ + Vector3(0, rise * eased, 0));
    if (!text_) return;
    const float fadeFrom = 1.0f - fadeShare;
    Color c = color_;
    // With fadeShare 0.45 the fade starts at t = 0.55, and at t = 0.775 half the alpha is left.
    if (t > fadeFrom && fadeShare > 0.0f) c.a = color_.a * (1.0f - (t - fadeFrom) / fadeShare);
    text_->SetColor(c);
}
