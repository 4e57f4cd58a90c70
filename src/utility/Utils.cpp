#include "utility/Utils.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"

namespace Utility {

using namespace engine;

void Utils::SetLayerOrder(Transform* transform, const std::string& layerName, int order) {
    Canvas* canvas = transform ? transform->gameObject()->GetComponent<Canvas>() : nullptr;
    if (!canvas) {
        Debug::LogWarning("SetLayerOrder: no canvas on " +
                          (transform ? transform->gameObject()->name() : std::string("(null)")));
        return;
    }
    canvas->SetSortingLayerName(layerName);
    canvas->SetSortingOrder(order);
}

void Utils::SetLayerName(const std::string& objectName, const std::string& layerName) {
    GameObject* g = GameObject::FindByName(objectName);
    Canvas* canvas = g ? g->GetComponent<Canvas>() : nullptr;
    if (!canvas) {
        Debug::LogWarning("SetLayerName: no canvas on an object named " + objectName);
        return;
    }
    canvas->SetSortingLayerName(layerName);
}

std::shared_ptr<Texture> Utils::LoadTextureFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError("Cannot read image file " + path);
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    auto texture = std::make_shared<Texture>(2, 2);
    if (!texture->LoadImage(bytes)) {
        Debug::LogError("Not a readable image: " + path);
        return nullptr;
    }
    return texture;
}

std::shared_ptr<Sprite> Utils::GetItemSprite(const std::string& path) {
    auto texture = LoadTextureFromFile(path);
    if (!texture) return nullptr;
    const Rect whole(0, 0, static_cast<float>(texture->width()),
                     static_cast<float>(texture->height()));
    return Sprite::Create(texture, whole, {0, 0});
}

bool Utils::CheckConditionToTouchOnMap(const std::string& parentObjectName) {
    if (SceneManager::activeSceneName() != "map") return false;
    GameObject* parent = GameObject::FindByName(parentObjectName);
    if (!parent) return false;
    for (auto& child : parent->children())
        if (child->activeSelf()) return true;
    return false;
}

}  // namespace Utility
