#pragma once
// The game's object layers and sorting layers, kept in Settings/Layers.json and handed to the
// engine at start-up, before any scene or template names a layer.
#include <filesystem>

class GameLayers {
  public:
    /// Hands the names in the shipped Settings/Layers to the engine. Throws engine::AssetError
    /// naming the file and the field when the file is missing or bad, and then changes nothing.
    static void Register();
    /// The same from `file`.
    static void Register(const std::filesystem::path& file);
};
