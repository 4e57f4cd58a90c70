#pragma once
// Names the rows of a parameterised test after their `name` field, so that every case reads as
// what it checks in the test list and in ctest.
#include <string>

struct RowName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return info.param.name;
    }
};
