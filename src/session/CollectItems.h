#pragma once
// Item kinds a level could ask to collect (read by the menus that show such targets).
#include <utility>
#include <vector>

#include "engine/Fields.h"

enum class CollectItems : int {
    None = 0,
    Item1 = 1,
    Item2 = 2,
    Item3 = 3,
    Item4 = 4,
    Item5 = 5,
    Item6 = 6
};

template <>
struct engine::EnumNames<CollectItems> {
    static std::vector<std::pair<const char*, CollectItems>> names() {
        return {{"None", CollectItems::None},   {"Item1", CollectItems::Item1},
                {"Item2", CollectItems::Item2}, {"Item3", CollectItems::Item3},
                {"Item4", CollectItems::Item4}, {"Item5", CollectItems::Item5},
                {"Item6", CollectItems::Item6}};
    }
};
