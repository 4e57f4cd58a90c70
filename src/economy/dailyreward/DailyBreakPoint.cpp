/*
 * Builds and drives one numbered point of the progress bar. Create lays two labels with the same
 * number over each other, Awake hides the active one, and SetReached swaps them together with the
 * picture.
 */
#include "economy/dailyreward/DailyBreakPoint.h"

#include <string>

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "utility/UiBuilder.h"

using namespace engine;
using Utility::UiBuilder;

namespace Core::DailyReward::Scripts::UI {

PONDLET_REGISTER_COMPONENT(DailyBreakPoint)

namespace {
constexpr Color kDarkText{0.29f, 0.15f, 0.03f, 1.0f};
}

DailyBreakPoint* DailyBreakPoint::Create(GameObject* parent, int day) {
    // Laid at the origin; the calendar sets the position afterwards.
    Image* image = UiBuilder::Picture(parent, "Point" + std::to_string(day), RestSprite, {0, 0.5f},
                                      {0, 0}, {84, 84});
    GameObject* g = image->gameObject();
    const std::string number = std::to_string(day);
    UiBuilder::Label(g, "TextDay", {0.5f, 0.5f}, {0, 2}, {80, 70}, 40, number);
    Text* active = UiBuilder::Label(g, "TextDayActive", {0.5f, 0.5f}, {0, 2}, {80, 70}, 40, number);
    active->SetColor(kDarkText);
    active->outlineWidth = 0;
    // Added after the image and labels so that Awake can find them.
    return g->AddComponent<DailyBreakPoint>();
}

void DailyBreakPoint::Awake() {
    image_ = GetComponent<Image>();
    text_ = gameObject()->Find("TextDay");
    textActive_ = gameObject()->Find("TextDayActive");
    if (textActive_) textActive_->SetActive(false);
}

// Goes one way: nothing here returns the point to rest, and a second call changes nothing more.
void DailyBreakPoint::SetReached() {
    reached_ = true;
    if (image_) image_->SetSprite(Sprite::Load(ReachedSprite));
    if (text_) text_->SetActive(false);
    if (textActive_) textActive_->SetActive(true);
}

}  // namespace Core::DailyReward::Scripts::UI
