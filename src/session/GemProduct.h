#pragma once
// A coin pack of the settings asset: how many coins for what price.
#include <nlohmann/json.hpp>

#include "engine/Fields.h"

struct GemProduct {
    int count = 0;  ///< coins in the pack
    float price = 0.0f;

    void Serialize(engine::Fields& f) { f("count", count)("price", price); }
    nlohmann::json ToJson() const { return {{"count", count}, {"price", price}}; }
};
