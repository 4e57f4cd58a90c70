#pragma once
// Sorting layers, drawn back to front in the order the game hands them over at start-up
// (SetLayers); until then there is one, "Default". A layer's id is its place in that order, which
// is also its draw rank.
#include <string>
#include <vector>

namespace engine {

class SortingLayer {
  public:
    /// Replaces the layers with `drawOrder`, back to front. The first is the one unknown names and
    /// ids fall back to. Call on the main thread before anything reads a layer. Throws
    /// std::invalid_argument for an empty list, and then changes nothing.
    static void SetLayers(std::vector<std::string> drawOrder);
    static int count();

    /// Id of a layer name; 0 for an unknown name.
    static int NameToID(const std::string& name);
    /// Name of a layer id; the first layer's name for an unknown id.
    static const std::string& IDToName(int id);
    /// Draw rank of a layer name (higher draws later); 0 for an unknown name.
    static int GetLayerValueFromName(const std::string& name);
    static int GetLayerValueFromID(int id);
    static bool IsValid(int id) { return id >= 0 && id < count(); }
};

}  // namespace engine
