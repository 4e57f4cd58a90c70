/*
 * Checks a per-type list of joined objects through a small struct that carries its own Entry. Each
 * test joins or leaves through that entry and compares all() with the expected pointers, so order
 * and membership are checked together. The list belongs to the type, not to a test, so the tests
 * rely on their members leaving when they go out of scope.
 */
#include "engine/Registry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "AllocationCounter.h"

using engine::Registry;

namespace {

// A kind of its own, so the list starts empty and is empty again after each test.
struct Member {
    int rank = 0;
    Registry<Member>::Entry entry;
    void Join() { entry.Join(this); }
    void JoinRanked() {
        // Strictly less: equal ranks compare false both ways, which fits their staying in join
        // order.
        entry.JoinRanked(this, [](const Member* a, const Member* b) { return a->rank < b->rank; });
    }
};

using List = std::vector<Member*>;

TEST(RegistryTest, MembersKeepTheOrderTheyJoinedAndJoinOnce) {
    Member a, b, c;
    b.Join();
    a.Join();
    // The second Join of b neither adds it again nor moves it behind a.
    b.Join();
    c.Join();
    EXPECT_EQ(Registry<Member>::all(), (List{&b, &a, &c}));
    a.entry.Leave();
    a.entry.Leave();
    EXPECT_FALSE(a.entry.joined());
    EXPECT_EQ(Registry<Member>::all(), (List{&b, &c}));
}

TEST(RegistryTest, MembersComingAndGoingInAListNobodyReadsNeverGrowIt) {
    Member stays;
    stays.Join();
    std::vector<Member> passing(8);
    for (Member& m : passing)
        m.Join();
    for (Member& m : passing)
        m.entry.Leave();
    // Counted only after eight members have come and gone, so growth from those first joins stays
    // out of the measurement.
    const std::uint64_t before = bench::AllocationCounter::count();
    for (int round = 0; round < 1000; ++round) {
        passing[0].Join();
        passing[0].entry.Leave();
    }
    EXPECT_EQ(bench::AllocationCounter::count() - before, 0u);
    EXPECT_EQ(Registry<Member>::all(), (List{&stays}));
}

TEST(RegistryTest, RankedMembersGoAfterTheirEqualsAndBeforeHigherRanks) {
    Member low, high, mid, secondLow;
    high.rank = 2;
    mid.rank = 1;
    high.JoinRanked();
    low.JoinRanked();
    mid.JoinRanked();
    // The list grows as high; low, high; low, mid, high. The second rank 0 then goes behind low
    // and ahead of mid.
    secondLow.JoinRanked();
    EXPECT_EQ(Registry<Member>::all(), (List{&low, &secondLow, &mid, &high}));
}

TEST(RegistryTest, MembersLeavingInOddOrdersKeepTheOrderOfTheRest) {
    std::vector<Member> members(10);
    for (Member& m : members)
        m.Join();
    // Leaves 1, 3, 5, 6, 8 in place, so the later Join of 2 must put it after 8, not back between
    // 1 and 3.
    for (int i : {7, 2, 9, 0, 4})
        members[static_cast<size_t>(i)].entry.Leave();
    members[2].Join();  // back, at the end
    Member ranked;
    ranked.rank = -1;
    ranked.JoinRanked();  // ranks below every plain member: first
    members[5].entry.Leave();
    EXPECT_EQ(Registry<Member>::all(),
              (List{&ranked, &members[1], &members[3], &members[6], &members[8], &members[2]}));
    members[3].entry.Leave();
    EXPECT_EQ(Registry<Member>::all(),
              (List{&ranked, &members[1], &members[6], &members[8], &members[2]}));
}

TEST(RegistryTest, AMemberLeavingDuringAWalkShiftsNothingUnderIt) {
    Member a, b, c;
    a.Join();
    b.Join();
    c.Join();
    List seen;
    for (Member* m : Registry<Member>::all()) {
        seen.push_back(m);
        // The walk still yields b after it left, as seen shows; only the next all() is without it.
        // Code that walks the list can therefore meet a member that has just left.
        if (m == &a) b.entry.Leave();
    }
    EXPECT_EQ(seen, (List{&a, &b, &c}));
    EXPECT_EQ(Registry<Member>::all(), (List{&a, &c}));
}

TEST(RegistryTest, ADestroyedMemberLeavesAndACopyHasNotJoined) {
    auto gone = std::make_unique<Member>();
    gone->Join();
    // Copied while the source is joined, so a copied entry must not carry the membership over.
    Member copy = *gone;
    EXPECT_FALSE(copy.entry.joined());
    gone.reset();
    EXPECT_TRUE(Registry<Member>::all().empty());
}

}  // namespace
