/*
 * Plays a short burst and a fading flash, then switches its object off. Enabling it only clears
 * the old picture and marks the burst as pending; the next Update emits the particles, starts the
 * growing ring and arms the fade, which the following updates carry on.
 */
#include "board/ItemPopEffect.h"

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "utility/Accessibility.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(ItemPopEffect)

void ItemPopEffect::Serialize(Fields& f) {
    f("count", count)("lifetime", lifetime)("flashScale", flashScale);
}

void ItemPopEffect::OnEnable() {
    pending_ = true;
    if (auto* burst = gameObject()->GetComponentInChildren<ParticleBurst>(true)) burst->Clear();
    // The ring is shrunk to nothing so that it does not show at the old place before Update starts
    // it.
    if (Transform* flash = transform().Find("Flash")) flash->SetLocalScale({0, 0, 1});
    StartCoroutine(Expire());
}

namespace {
constexpr float kFlashAlpha = 0.9f;
constexpr float kFlashFade = 0.3f;
}  // namespace

void ItemPopEffect::Update() {
    // A negative age means no fade is running. This block stands before the start of the burst, so
    // the ring is drawn once at full strength before it begins to fade.
    if (fadeAge_ >= 0.0f && flash_) {
        fadeAge_ += Time::deltaTime;
        const float t = Mathf::Clamp01(fadeAge_ / Utility::Accessibility::FlashTime(kFlashFade));
        // The fade is quick at first and slow at the end: halfway through, eased is 0.75 and the
        // alpha is 0.9 x 0.25 = 0.225.
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        flash_->SetColor(flashColor_.WithAlpha(kFlashAlpha * (1.0f - eased)));
        if (t >= 1.0f) fadeAge_ = -1.0f;
    }
    if (!pending_) return;
    pending_ = false;
    if (auto* burst = gameObject()->GetComponentInChildren<ParticleBurst>(true)) burst->Emit(count);
    Transform* flash = transform().Find("Flash");
    if (!flash) return;
    GameObject* g = flash->gameObject();
    auto* drawer = g->GetComponent<SpriteRenderer>();
    flash->SetLocalScale({0.6f, 0.6f, 1});
    // Reduced motion keeps the flash but makes it brief.
    Tweens::Scale(*flash, flashScale, Utility::Accessibility::FlashTime(0.25f))
        .SetEase(Ease::OutQuad)
        .SetTarget(g);
    flash_ = drawer;
    if (drawer) {
        flashColor_ = drawer->color();
        drawer->SetColor(flashColor_.WithAlpha(kFlashAlpha));
        fadeAge_ = 0.0f;
    }
}

Routine ItemPopEffect::Expire() {
    co_await WaitForSeconds(lifetime);
    gameObject()->SetActive(false);
}
