#include "board/ItemPopEffect.h"

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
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
    if (Transform* flash = transform().Find("Flash")) flash->SetLocalScale({0, 0, 1});
    StartCoroutine(Expire());
}

void ItemPopEffect::Update() {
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
    if (drawer) {
        const Color c = drawer->color();
        Ref<SpriteRenderer> ref(drawer);
        drawer->SetColor(c.WithAlpha(0.9f));
        Tweens::To([ref] { return ref ? ref->color().a : 0.0f; },
                   [ref, c](float a) {
                       if (ref) ref->SetColor(c.WithAlpha(a));
                   },
                   0.0f, Utility::Accessibility::FlashTime(0.3f))
            .SetEase(Ease::OutQuad)
            .SetTarget(g);
    }
}

Routine ItemPopEffect::Expire() {
    co_await WaitForSeconds(lifetime);
    gameObject()->SetActive(false);
}
