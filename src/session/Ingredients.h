#pragma once
// Ingredient kinds a level could ask to collect (read by the menus that show such targets).
#include <utility>
#include <vector>

#include "engine/Fields.h"

enum class Ingredients : int {
    None = 0,
    Ingredient1 = 1,
    Ingredient2 = 2,
    Ingredient3 = 3,
    Ingredient4 = 4
};

template <>
struct engine::EnumNames<Ingredients> {
    static std::vector<std::pair<const char*, Ingredients>> names() {
        return {{"None", Ingredients::None},
                {"Ingredient1", Ingredients::Ingredient1},
                {"Ingredient2", Ingredients::Ingredient2},
                {"Ingredient3", Ingredients::Ingredient3},
                {"Ingredient4", Ingredients::Ingredient4}};
    }
};
