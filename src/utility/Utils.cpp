/*
 * Static helpers that keep no state of their own: canvas sorting, image loading, a map dialog
 * check, timed callbacks, the start of the week and transform positions. The canvas and image
 * helpers log and give up when their object or file cannot be used, so callers of the image
 * loaders must expect null. The two delay helpers are coroutines.
 */
#include "utility/Utils.h"

#include <ctime>

#include "engine/Transform.h"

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
    // A null transform and an object without a canvas both end as a null canvas, so one check
    // covers both; the message has to test the transform again before reading its name.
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
    // An unknown name and an object without a canvas share the same warning.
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
    // The 2x2 size is only a starting value; the picture's own dimensions come from decoding the
    // bytes.
    auto texture = std::make_shared<Texture>(2, 2);
    if (!texture->LoadImage(bytes)) {
        Debug::LogError("Not a readable image: " + path);
        return nullptr;
    }
    return texture;
}

std::shared_ptr<Sprite> Utils::GetItemSprite(const std::string& path) {
    auto texture = LoadTextureFromFile(path);
    // The loader has already logged the reason, so null is passed on quietly.
    if (!texture) return nullptr;
    const Rect whole(0, 0, static_cast<float>(texture->width()),
                     static_cast<float>(texture->height()));
    return Sprite::Create(texture, whole, {0, 0});
}

bool Utils::CheckConditionToTouchOnMap(const std::string& parentObjectName) {
    if (SceneManager::activeSceneName() != "map") return false;
    GameObject* parent = GameObject::FindByName(parentObjectName);
    if (!parent) return false;
    // Tests each child's own active flag, not the parent's, and one active child is enough.
    for (auto& child : parent->children())
        if (child->activeSelf()) return true;
    return false;
}

// The arguments are taken by value so that the coroutine frame owns them; references could dangle
// once the routine is suspended and the caller has returned.
engine::Routine Utils::DelayThenCallAction(std::function<void()> action, float delayTime) {
    co_await engine::WaitForSeconds(delayTime);
    if (action) action();
}

engine::Routine Utils::CallActionThenDelay(std::function<void()> action, float delayTime) {
    if (action) action();
    co_await engine::WaitForSeconds(delayTime);
}

std::chrono::sys_days Utils::GetPreviousMonday(std::chrono::sys_days today) {
    // Back to Monday: 0 days on a Monday, 6 on a Sunday.
    unsigned weekday = std::chrono::weekday(today).c_encoding();  // 0 = Sunday
    // Adding 6 instead of subtracting 1 keeps the unsigned value from wrapping on a Sunday. A
    // Wednesday is 3, and (3 + 6) % 7 = 2 days back is Monday.
    return today - std::chrono::days((weekday + 6) % 7);
}

// Takes the date from the local clock, so the week changes at local midnight rather than at UTC
// midnight. The tm fields count years from 1900 and months from 0, hence the two corrections.
std::chrono::sys_days Utils::GetPreviousMonday() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    auto today =
        std::chrono::year_month_day(std::chrono::year(local.tm_year + 1900),
                                    std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                    std::chrono::day(static_cast<unsigned>(local.tm_mday)));
    return GetPreviousMonday(std::chrono::sys_days(today));
}

engine::Vector3 Utils::GetTargetWorldPosition(engine::Transform& target) {
    return target.position();
}

engine::Vector3 Utils::GetPositionInBaseCanvas(engine::Transform& transform) {
    engine::Vector3 sum;
    // Adds plain offsets up to the root and ignores the parents' rotation and scale, so the result
    // can differ from the world position.
    for (engine::Transform* t = &transform; t; t = t->parent())
        sum += t->localPosition();
    return sum;
}

}  // namespace Utility
