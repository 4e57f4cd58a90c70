#pragma once
// What a level asks the player for. Every level is played for DIAMONDS; the other kinds exist for
// the HUD and menus that test them.
#include <utility>
#include <vector>

#include "engine/Fields.h"

enum class Target : int {
    SCORE = 0,
    COLLECT = 1,
    ITEMS = 2,
    BLOCKS = 3,
    CAGES = 4,
    BOMBS = 5,
    DIAMONDS = 6
};

template <>
struct engine::EnumNames<Target> {
    static std::vector<std::pair<const char*, Target>> names() {
        return {{"SCORE", Target::SCORE},      {"COLLECT", Target::COLLECT},
                {"ITEMS", Target::ITEMS},      {"BLOCKS", Target::BLOCKS},
                {"CAGES", Target::CAGES},      {"BOMBS", Target::BOMBS},
                {"DIAMONDS", Target::DIAMONDS}};
    }
};
