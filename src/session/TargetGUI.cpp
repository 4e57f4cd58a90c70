/*
 * Finds the tile's parts by child name once, then switches them on and off to show its state. No
 * separate flag is stored: IsDone reads the check mark itself, and each enable goes back to the
 * count.
 */
#include "session/TargetGUI.h"

#include <utility>

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(TargetGUI)

namespace {
// Lets a tile lack some of its parts.
void Show(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

void TargetGUI::Awake() {
    auto child = [this](const char* name) { return gameObject()->Find(name); };
    bigBack = child("BigBack");
    small = child("Small");
    check = child("Check");
    text = child("Text");
    textForMenu = child("TextForMenu");
    if (GameObject* g = child("Image")) image = g->GetComponent<Image>();
}

void TargetGUI::OnEnable() {
    Reset();
}

void TargetGUI::Done() {
    Show(text, false);
    Show(check, true);
}

void TargetGUI::Reset() {
    Show(text, true);
    Show(check, false);
}

bool TargetGUI::IsDone() const {
    return check && check->activeSelf();
}

// Leaves the check alone. Reset turns the count back on, so the menu look must be set after
// enabling.
void TargetGUI::SetBack(bool show) {
    Show(bigBack, show);
    Show(textForMenu, show);
    Show(small, !show);
    Show(text, !show);
}

void TargetGUI::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (image) image->SetSprite(std::move(sprite));
}
