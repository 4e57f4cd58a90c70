/*
 * Builds tweens that read and write a component's value through a pair of callbacks. Each callback
 * holds a Ref and tests it before use, so a step that comes after the component is gone reads 0 or
 * writes nothing. SetTarget links the tween to the component's object.
 */
#include "engine/ui/UiTweens.h"

#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

TweenHandle UiTweens::Fill(Image& image, float to, float duration) {
    Ref<Image> ref(&image);
    return Tweens::To([ref] { return ref ? ref->fillAmount() : 0.0f; },
                      [ref](float v) {
                          if (ref) ref->SetFillAmount(v);
                      },
                      to, duration)
        .SetTarget(image.gameObject());
}

TweenHandle UiTweens::VerticalScroll(ScrollRect& scroll, float to, float duration) {
    Ref<ScrollRect> ref(&scroll);
    return Tweens::To([ref] { return ref ? ref->verticalNormalizedPosition() : 0.0f; },
                      [ref](float v) {
                          if (ref) ref->SetVerticalNormalizedPosition(v);
                      },
                      to, duration)
        .SetTarget(scroll.gameObject());
}

TweenHandle UiTweens::HorizontalScroll(ScrollRect& scroll, float to, float duration) {
    Ref<ScrollRect> ref(&scroll);
    return Tweens::To([ref] { return ref ? ref->horizontalNormalizedPosition() : 0.0f; },
                      [ref](float v) {
                          if (ref) ref->SetHorizontalNormalizedPosition(v);
                      },
                      to, duration)
        .SetTarget(scroll.gameObject());
}

TweenHandle UiTweens::Fade(Graphic& graphic, float toAlpha, float duration) {
    Ref<Graphic> ref(&graphic);
    return Tweens::To([ref] { return ref ? ref->color().a : 0.0f; },
                      [ref](float a) {
                          // Takes the current colour at each step, so red, green and blue can
                          // change during the fade.
                          if (ref) ref->SetColor(ref->color().WithAlpha(a));
                      },
                      toAlpha, duration)
        .SetTarget(graphic.gameObject());
}

TweenHandle UiTweens::Color(Graphic& graphic, engine::Color to, float duration) {
    Ref<Graphic> ref(&graphic);
    // The start colour is captured at this call, and the tween itself runs from 0 to 1 as the
    // blend factor. Each step overwrites the whole colour, alpha included, so a Fade on the same
    // graphic would compete with it.
    const engine::Color from = graphic.color();
    return Tweens::To([] { return 0.0f; },
                      [ref, from, to](float t) {
                          if (ref) ref->SetColor(engine::Color::Lerp(from, to, t));
                      },
                      1.0f, duration)
        .SetTarget(graphic.gameObject());
}

}  // namespace engine
