/*
 * Gives board items a fixed integer kind and pairs each kind with its text name, so engine code
 * that uses EnumNames can go between the two.
 */
#pragma once
// Kinds of board item. The numbering is stored in templates and compared as ints.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Fields.h"

enum class ItemsTypes : std::int32_t {
    NONE = 0,
    VERTICAL_STRIPPED = 1,
    HORIZONTAL_STRIPPED = 2,
    PACKAGE = 3,
    CHOCOBOMB = 4,
    INGREDIENT = 5,
    BOMB = 6,
    FLOWER = 7,
};

template <>
struct engine::EnumNames<ItemsTypes> {
    // A new enumerator needs a pair here as well; the list is written by hand and nothing ties it
    // to the enum.
    static std::vector<std::pair<const char*, ItemsTypes>> names() {
        return {{"NONE", ItemsTypes::NONE},
                {"VERTICAL_STRIPPED", ItemsTypes::VERTICAL_STRIPPED},
                {"HORIZONTAL_STRIPPED", ItemsTypes::HORIZONTAL_STRIPPED},
                {"PACKAGE", ItemsTypes::PACKAGE},
                {"CHOCOBOMB", ItemsTypes::CHOCOBOMB},
                {"INGREDIENT", ItemsTypes::INGREDIENT},
                {"BOMB", ItemsTypes::BOMB},
                {"FLOWER", ItemsTypes::FLOWER}};
    }
};
