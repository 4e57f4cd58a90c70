#pragma once
// Tweens of interface values: fill amounts, scroll positions and colours, tied to their object so
// they die with it.
#include "engine/Math.h"
#include "engine/Tween.h"

namespace engine {

class Graphic;
class Image;
class ScrollRect;

class UiTweens {
  public:
    static TweenHandle Fill(Image& image, float to, float duration);
    static TweenHandle VerticalScroll(ScrollRect& scroll, float to, float duration);
    static TweenHandle HorizontalScroll(ScrollRect& scroll, float to, float duration);
    static TweenHandle Fade(Graphic& graphic, float toAlpha, float duration);
    static TweenHandle Color(Graphic& graphic, engine::Color to, float duration);
};

}  // namespace engine
