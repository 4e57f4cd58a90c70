#pragma once
// A star count, as the HUD's target counter names it.
#include <utility>
#include <vector>

#include "engine/Fields.h"

enum class CollectStars : int { STAR_1 = 1, STARS_2 = 2, STARS_3 = 3 };

template <>
struct engine::EnumNames<CollectStars> {
    static std::vector<std::pair<const char*, CollectStars>> names() {
        return {{"STAR_1", CollectStars::STAR_1},
                {"STARS_2", CollectStars::STARS_2},
                {"STARS_3", CollectStars::STARS_3}};
    }
};
