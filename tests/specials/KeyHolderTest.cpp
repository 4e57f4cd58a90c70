// A key holder hit through its destroyable part: the key goes, the hit always completes.
#include "specials/KeyHolder.h"

#include <gtest/gtest.h>

#include "board/IDestroyableComponent.h"
#include "specials/Key.h"
#include "specials/Lock.h"
#include "specials/SpecialsTest.h"

using namespace engine;

namespace {

// The key flies only when both flags are true: it needs to exist and to have a lock to go to. The
// holder must go in every case.
struct HoldCase {
    const char* name;
    bool keyInPool;
    bool lockFree;
};

class KeyHolderTest : public SpecialsTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(KeyHolderTest, AHitLetsTheKeyGoWhereItIsAndAlwaysRemovesTheHolder) {
    const HoldCase& c = GetParam();
    Physics2D::SetGravity({0, 0});
    // The pool is filled before the holder is made, because the holder takes its key from it while
    // starting up. With an empty pool it simply carries none.
    if (c.keyInPool)
        Pool({{"Prefabs/Specials/key", "key", 1}});
    else
        Pool({});
    Lock* lock = Make("Prefabs/Specials/Lock", {-4, 3})->GetComponent<Lock>();
    GameObject* holder = Make("Prefabs/Specials/KeyHolder", {2, 3});
    Frames(1);
    GameObject* key = holder->GetComponent<KeyHolder>()->key.get();
    ASSERT_EQ(key != nullptr, c.keyInPool);
    if (key) {
        // The carried key is a child of the holder and sits at its position, so it moves along
        // with it.
        EXPECT_EQ(key->transform().parent(), &holder->transform());
        EXPECT_NEAR(key->transform().position().x, 2.0f, 1e-4f);
    }
    // Opened only after the holder has its key, so the last lock is lost between picking the key
    // up and the hit.
    if (!c.lockFree) lock->opened = true;

    holder->GetComponent<IDestroyableComponent>()->Hit({1, 3}, true, false);

    EXPECT_FALSE(holder->activeSelf()) << "the hit completes";
    const bool flies = c.keyInPool && c.lockFree;
    // No frame has passed since the hit, so a flying key still has its claim on the lock. A key
    // with nowhere to go must leave none behind.
    EXPECT_EQ(Key::targets.size(), flies ? 1u : 0u);
    if (key) {
        // The key must leave the holder's hierarchy, or it would vanish with the holder. Detaching
        // keeps its world position, so the flight starts from (2, 3).
        EXPECT_EQ(key->transform().parent(), nullptr);
        EXPECT_EQ(key->activeSelf(), flies) << "a key with no lock left is switched off at once";
        EXPECT_NEAR(key->transform().position().x, 2.0f, 1e-4f);
        EXPECT_NEAR(key->transform().position().y, 3.0f, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(KeyHolders, KeyHolderTest,
                         ::testing::Values(HoldCase{"WithAFreeLock", true, true},
                                           HoldCase{"EveryLockTaken", true, false},
                                           HoldCase{"NoKeyToCarry", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
