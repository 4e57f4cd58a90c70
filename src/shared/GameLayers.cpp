/*
 * Reads the layer settings file and passes its object-layer names and its sorting-layer order to
 * the engine. The overload without arguments resolves the shipped path and calls the other, which
 * parses the text, checks both sections into local lists and then publishes them. Every check
 * throws before either engine call is made, so a rejected file leaves the names already in force
 * untouched.
 */
#include "shared/GameLayers.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Layers.h"
#include "engine/Resources.h"
#include "engine/render/SortingLayer.h"

using engine::AssetError;

void GameLayers::Register() {
    Register(engine::Resources::PathOf("Settings/Layers"));
}

void GameLayers::Register(const std::filesystem::path& file) {
    const std::string name = file.string();
    auto text = engine::Resources::ReadText(file);
    if (!text) throw AssetError(name, "", "file not found or unreadable");
    // With exceptions turned off, a syntax error yields a discarded value, which the next line
    // turns into an AssetError naming the file.
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw AssetError(name, "", "expected a JSON object");

    const auto layers = j.find("layers");
    if (layers == j.end() || !layers->is_object())
        throw AssetError(name, "layers", "expected an object of layer names and numbers");
    std::vector<std::pair<int, std::string>> named;
    for (auto it = layers->begin(); it != layers->end(); ++it) {
        const std::string field = "layers." + it.key();
        if (!it->is_number_integer()) throw AssetError(name, field, "expected a layer number");
        // Read wide: a number past an int's range is refused, not wrapped onto a layer (an
        // unsigned one past the wide range reads negative, and is refused too).
        const auto wide = it->get<std::int64_t>();
        if (wide < 0 || wide >= engine::LayerMask::kLayers)
            throw AssetError(name, field, "a layer number is 0 to 31");
        const int layer = static_cast<int>(wide);
        // Two names may not share a number: with "A": 8 stored, "B": 8 throws and the message
        // names A.
        for (const auto& [other, otherName] : named)
            if (other == layer)
                throw AssetError(
                    name, field,
                    "layer " + std::to_string(layer) + " is " + otherName + " already");
        named.emplace_back(layer, it.key());
    }

    const auto sorting = j.find("sortingLayers");
    if (sorting == j.end() || !sorting->is_array() || sorting->empty())
        throw AssetError(name, "sortingLayers", "expected a list of names, back to front");
    std::vector<std::string> drawOrder;
    for (const auto& s : *sorting) {
        if (!s.is_string()) throw AssetError(name, "sortingLayers", "expected names");
        // File order is kept because it is the draw order, back to front.
        drawOrder.push_back(s.get<std::string>());
    }

    engine::LayerMask::SetNames(named);
    engine::SortingLayer::SetLayers(std::move(drawOrder));
}
