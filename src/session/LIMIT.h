#pragma once
// Whether a level's limit counts moves or seconds.
#include <utility>
#include <vector>

#include "engine/Fields.h"

enum class LIMIT : int { MOVES = 0, TIME = 1 };

template <>
struct engine::EnumNames<LIMIT> {
    static std::vector<std::pair<const char*, LIMIT>> names() {
        return {{"MOVES", LIMIT::MOVES}, {"TIME", LIMIT::TIME}};
    }
};
