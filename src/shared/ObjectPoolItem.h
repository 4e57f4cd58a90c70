#pragma once
// One entry of the pool settings: which template to keep ready, how many, and under which holder.
#include <string>

#include "engine/Fields.h"

struct ObjectPoolItem {
    std::string objectToPool;  ///< template path ("Prefabs/Items/Item"); empty: entry unused
    std::string poolName;      ///< name of the holder object of the instances
    int amountToPool = 0;      ///< instances made when the pool starts
    bool shouldExpand = true;  ///< may grow one at a time when every instance is in use
    bool inEditor = true;      ///< authoring flag; the game does not read it

    /// The template's tag, which is the pool key; read when the settings are loaded.
    std::string tag;

    void Serialize(engine::Fields& f) {
        f("objectToPool", objectToPool)("poolName", poolName)("amountToPool", amountToPool)(
            "shouldExpand", shouldExpand)("inEditor", inEditor);
    }
};
