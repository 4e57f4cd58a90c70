#pragma once
// A booster offer of the settings asset: its picture, text, pack sizes and their prices.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Fields.h"

struct BoostProduct {
    std::string icon;  ///< sprite path ("Sprites/booster_flower")
    std::string description;
    std::vector<int> count;      ///< boosters in each pack
    std::vector<int> GemPrices;  ///< coins for each pack, in the same order

    void Serialize(engine::Fields& f) {
        f("icon", icon)("description", description)("count", count)("GemPrices", GemPrices);
    }
    nlohmann::json ToJson() const {
        return {{"icon", icon},
                {"description", description},
                {"count", count},
                {"GemPrices", GemPrices}};
    }
};
