// Which lock a key picks, and the flight that opens it.
#include "specials/Key.h"

#include <gtest/gtest.h>

#include "specials/Lock.h"
#include "specials/SpecialsTest.h"

using namespace engine;

namespace {

// The defaults describe a free lock, so a row spells out only what differs, in the order opened,
// claimed, active.
struct LockSetup {
    Vector2 at;
    bool opened = false;
    bool claimed = false;
    bool active = true;
};

struct FindCase {
    const char* name;
    std::vector<LockSetup> locks;
    int expected;  ///< index into locks, -1 for none
};

class FindLockTest : public SpecialsTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindLockTest, PicksTheNearestActiveLockNeitherOpenNorClaimed) {
    std::vector<Lock*> locks;
    for (const LockSetup& setup : GetParam().locks) {
        GameObject* g = GameObject::Create("Lock");
        g->transform().SetPosition(setup.at);
        Lock* lock = g->AddComponent<Lock>();
        lock->opened = setup.opened;
        // Puts the claim straight into the shared list, as a key already on its way would, without
        // having to fly one.
        if (setup.claimed) Key::targets.emplace_back(lock);
        g->SetActive(setup.active);
        locks.push_back(lock);
    }
    // The key stays at the origin, so a lock's distance is simply the length of its position.
    Key* key = GameObject::Create("Key")->AddComponent<Key>();
    // An expected index of -1 means no lock and must not be used to index the list.
    Lock* expected = GetParam().expected < 0 ? nullptr : locks[GetParam().expected];
    EXPECT_EQ(key->FindLock(), expected);
}

// In "Nearest" the distances are 5, 2 and 3, so index 1 wins. In "InactiveOnesAreSkipped" the lock
// 1 unit away is off, and the one about 5.7 away is taken. In the tie both are 3 away and the
// first stays, so a later lock has to be strictly nearer to replace it.
INSTANTIATE_TEST_SUITE_P(
    KeyPicks, FindLockTest,
    ::testing::Values(FindCase{"Nearest", {{{5, 0}}, {{2, 0}}, {{-3, 0}}}, 1},
                      FindCase{"OpenedOnesAreSkipped", {{{2, 0}, true}, {{3, 0}}}, 1},
                      FindCase{"ClaimedOnesAreSkipped", {{{2, 0}, false, true}, {{-4, 0}}}, 1},
                      FindCase{
                          "InactiveOnesAreSkipped", {{{1, 0}, false, false, false}, {{4, 4}}}, 1},
                      FindCase{"ATieGoesToTheFirstFound", {{{3, 0}}, {{-3, 0}}}, 0},
                      FindCase{"NoneLeft", {{{2, 0}, true}, {{3, 0}, false, true}}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

class KeyFlightTest : public SpecialsTest {
  protected:
    Lock* LockAt(Vector2 at) { return Make("Prefabs/Specials/Lock", at)->GetComponent<Lock>(); }
    Key* KeyAt(Vector2 at) { return Make("Prefabs/Specials/key", at)->GetComponent<Key>(); }
};

TEST_F(KeyFlightTest, KeysStartedTogetherEachClaimTheNearestLockLeftAndOpenItOnArrival) {
    // Each opened lock releases a diamond, and two locks will open, hence a pool of two.
    Pool({{"Prefabs/Specials/diamond_midle", "diamond_midle", 2}});
    Lock* a = LockAt({-3, 0});
    Lock* b = LockAt({4, 0});
    Lock* c = LockAt({0, 8});
    // Saved now because the locks start to fall once opened, and the keys are compared with where
    // they stood.
    const Vector2 aAt = a->transform().position(), bAt = b->transform().position();
    Key* first = KeyAt({-2, -1});
    Key* second = KeyAt({-1, -1});  // a is nearest to both
    Frames(1);

    // The first key is about 1.4 from a and claims it. The second is about 2.2 from a, which is
    // now taken, 5.1 from b and 9.1 from c, so it settles for b. Started in the other order, the
    // claims would swap.
    first->StartKey();
    second->StartKey();
    ASSERT_EQ(Key::targets.size(), 2u);
    EXPECT_EQ(Key::targets[0].get(), a);
    EXPECT_EQ(Key::targets[1].get(), b);

    // The flight lasts 0.5 / speed seconds, speed 0.4 ... 0.6: 0.83 s at the quickest.
    Frames(FramesOf(0.8f));
    EXPECT_FALSE(a->opened);
    EXPECT_FALSE(b->opened);
    // Brings the total to 1.3 s, past the slowest flight of 0.5 / 0.4 = 1.25 s.
    Frames(FramesOf(0.5f));
    EXPECT_TRUE(a->opened);
    EXPECT_TRUE(b->opened);
    // Nobody claimed c, so it must stay shut.
    EXPECT_FALSE(c->opened);
    // Each key ends where its lock stood (the open lock has begun to tumble away).
    for (auto [key, at] : {std::pair{first, aAt}, std::pair{second, bAt}}) {
        EXPECT_FALSE(key->gameObject()->activeSelf());
        EXPECT_NEAR(key->transform().position().x, at.x, 1e-4f);
        EXPECT_NEAR(key->transform().position().y, at.y, 1e-4f);
    }
}

}  // namespace
