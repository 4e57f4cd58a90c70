/*
 * Picks a picture by level number and copies it to the panels that repeat it. The subscription to
 * the level-loaded event lasts only while the component is enabled. SetBack changes its own drawer
 * first and then reads the picture back from it, so the panels match what is shown even when the
 * level brought no new picture.
 */
#include "board/Background.h"

#include "board/Backpanel.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "session/LevelManager.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(Background)

void Background::Serialize(Fields& f) {
    f("pictures", pictures);
}

void Background::OnEnable() {
    levelLoadedToken_ = LevelManager::OnLevelLoaded.Subscribe([this] { SetBack(); });
}

void Background::OnDisable() {
    LevelManager::OnLevelLoaded.Unsubscribe(levelLoadedToken_);
    levelLoadedToken_ = 0;
}

int Background::PictureIndex(int level) {
    // The small offset keeps the last level of a block in its block: 20 / 20 - 0.01 is 0.99 and
    // gives 0, while 21 / 20 - 0.01 is 1.04 and gives 1.
    return static_cast<int>(static_cast<float>(level) / LevelsPerPicture - 0.01f);
}

void Background::Show(GameObject& object, std::shared_ptr<Sprite> picture) {
    if (auto* image = object.GetComponent<Image>())
        image->SetSprite(std::move(picture));
    else if (auto* r = object.GetComponent<SpriteRenderer>())
        r->SetSprite(std::move(picture));
}

std::shared_ptr<Sprite> Background::Shown(const GameObject& object) {
    if (auto* image = object.GetComponent<Image>()) return image->sprite();
    if (auto* r = object.GetComponent<SpriteRenderer>()) return r->sprite();
    return nullptr;
}

std::shared_ptr<Sprite> Background::CurrentPicture() const {
    return Shown(*gameObject());
}

void Background::SetBack() {
    if (LevelManager::Instance) {
        int index = PictureIndex(LevelManager::Instance->currentLevel);
        // A level beyond the last picture leaves the present one in place.
        if (index >= 0 && index < static_cast<int>(pictures.size()))
            if (auto picture = Sprite::Load(pictures[static_cast<size_t>(index)]))
                Show(*gameObject(), picture);
    }
    std::shared_ptr<Sprite> shown = CurrentPicture();
    for (Backpanel* panel : GameObject::FindObjectsOfType<Backpanel>())
        Show(*panel->gameObject(), shown);
}
