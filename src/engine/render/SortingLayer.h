#pragma once
// The project's sorting layers, drawn back to front in this order: "Default", "Item1", "Item2",
// "Item3", "Level", "Level2", "Water", "UI". A layer's id is stable; its value is its draw rank.
#include <string>

namespace engine {

class SortingLayer {
  public:
    static constexpr int kCount = 8;

    /// Id of a layer name; 0 ("Default") for an unknown name.
    static int NameToID(const std::string& name);
    /// Name of a layer id; "Default" for an unknown id.
    static const std::string& IDToName(int id);
    /// Draw rank of a layer name (higher draws later); 0 for an unknown name.
    static int GetLayerValueFromName(const std::string& name);
    static int GetLayerValueFromID(int id);
    static bool IsValid(int id) { return id >= 0 && id < kCount; }
};

}  // namespace engine
