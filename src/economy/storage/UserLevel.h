#pragma once
// The stored result of one level; a value, copied rather than shared.
#include "economy/storage/RecordFields.h"

namespace Core::Storage {

struct UserLevel {
    int Level = 0;
    int StarsCount = 0;
    int Score = 0;

    void VisitFields(RecordFields& f) {
        f.Field("Level", Level);
        f.Field("StarsCount", StarsCount);
        f.Field("Score", Score);
    }
    bool operator==(const UserLevel&) const = default;
};

}  // namespace Core::Storage
