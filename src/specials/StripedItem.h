#pragma once
// One skin of a striped ball: the pictures of its row and column stripes (sprite names).
#include <string>

#include "engine/Fields.h"

struct StripedItem {
    std::string horizontal;
    std::string vertical;

    void Serialize(engine::Fields& f) { f("horizontal", horizontal)("vertical", vertical); }
};
