#pragma once
// Small scene helpers shared across the game.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class Sprite;
class Texture;
class Transform;
}  // namespace engine

namespace Utility {

class Utils {
  public:
    /// Sets the sorting layer and order of the canvas on that object (logs when it has none).
    static void SetLayerOrder(engine::Transform* transform, const std::string& layerName,
                              int order);
    /// Sets only the sorting layer of the canvas on the active object of that name.
    static void SetLayerName(const std::string& objectName, const std::string& layerName);
    /// Reads a PNG or JPEG file into a texture; null (and a log line) when it cannot be read.
    static std::shared_ptr<engine::Texture> LoadTextureFromFile(const std::string& path);
    /// The whole picture of an image file as a sprite with its pivot at the bottom-left.
    static std::shared_ptr<engine::Sprite> GetItemSprite(const std::string& path);
    /// True only in the "map" scene while a direct child of the named object is active (a dialog
    /// is open), so that taps on the map are ignored.
    static bool CheckConditionToTouchOnMap(const std::string& parentObjectName);
    /// Waits `delayTime` seconds (scaled), then calls `action` if there is one.
    static engine::Routine DelayThenCallAction(std::function<void()> action, float delayTime);
    /// Calls `action` at once, then waits `delayTime` seconds before the routine ends.
    static engine::Routine CallActionThenDelay(std::function<void()> action, float delayTime);
    /// Today if today is a Monday, else the most recent Monday (date part only).
    static std::chrono::sys_days GetPreviousMonday();
    static std::chrono::sys_days GetPreviousMonday(std::chrono::sys_days today);
    /// The target's local position carried through every parent's transform.
    static engine::Vector3 GetTargetWorldPosition(engine::Transform& target);
    /// The sum of the local positions of the object and all its parents.
    static engine::Vector3 GetPositionInBaseCanvas(engine::Transform& transform);
};

}  // namespace Utility
