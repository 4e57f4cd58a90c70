#pragma once
// The number drawn on a marker. It reads the number from the marker object's name ("Level" + N)
// and moves onto the map's world canvas, so the text draws sharp above the art.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

class MapLevel;
namespace engine {
class Text;
}

class MapLevelNumber : public engine::Component {
  public:
    MapLevel* mapLevel = nullptr;
    engine::Ref<engine::GameObject> pin;
    engine::Ref<engine::GameObject> canvasMap;
    engine::Text* text = nullptr;

    /// The number in a marker object's name, or `fallback` when the rest of the name is not a
    /// whole decimal number.
    static int NumberFromName(const std::string& markerName, int fallback);

    void Start() override;
    void LateUpdate() override;
};
