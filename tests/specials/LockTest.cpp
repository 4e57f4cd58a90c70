// An opened lock: the released diamond, the tumble off the screen, and the diamond counted at
// once when the pool has none.
#include "specials/Lock.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "session/LevelManager.h"
#include "specials/SpecialsTest.h"

using namespace engine;

namespace {

class LockTest : public SpecialsTest {};

TEST_F(LockTest, OpeningReleasesADiamondThereAndTheLockTumblesUntilBelowTheScreen) {
    ObjectPooler* pool = Pool({{"Prefabs/Specials/diamond_midle", "diamond_midle", 1}});
    GameObject* g = Make("Prefabs/Specials/Lock", {2, 6});
    auto* lock = g->GetComponent<Lock>();
    int opens = 0;
    lock->OnOpen.Subscribe([&] { ++opens; });
    Frames(1);

    lock->Open();
    EXPECT_TRUE(lock->opened);
    EXPECT_EQ(opens, 1);
    GameObject* released = nullptr;
    // Looks through the pool itself for the diamond that was switched on. It is read before a
    // frame passes, so it has not yet moved from the lock's position.
    for (auto& o : pool->pooledObjects)
        if (o && o->activeSelf() && o->CompareTag("diamond_midle")) released = o.get();
    ASSERT_NE(released, nullptr);
    EXPECT_NEAR(released->transform().position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(released->transform().position().y, 6.0f, 1e-4f);
    // The diamond drawn inside the lock gives way to the pooled one; otherwise two would be seen.
    EXPECT_FALSE(lock->cagedDiamond->activeSelf());
    // With its collider off the tumbling lock passes the balls without pushing them.
    EXPECT_FALSE(g->GetComponent<Collider2D>()->enabled());
    for (SpriteRenderer* r : lock->SpriteRenderers)
        EXPECT_EQ(r->sortingLayerName(), "Item3");

    // The view's bottom edge is at y = -10, 16 units below.
    float lowest = 6.0f;
    int frames = 0;
    // Steps frame by frame to catch the lowest point reached. The 6 s limit makes a lock that
    // never leaves fail the check below instead of hanging the test.
    while (g->activeSelf() && frames < FramesOf(6.0f)) {
        Frames(1);
        ++frames;
        lowest = std::min(lowest, g->transform().position().y);
    }
    EXPECT_FALSE(g->activeSelf());
    // Together these show that the lock went off because it had left the view: it got to the
    // bottom edge, and took more than a second to do so.
    EXPECT_LE(lowest, -10.0f);
    EXPECT_GT(frames, FramesOf(1.0f));
    EXPECT_EQ(g->GetComponent<Rigidbody2D>(), nullptr);
}

TEST_F(LockTest, WithNoDiamondToReleaseTheLockCountsOneAtOnce) {
    Pool({});
    auto* session = GameObject::Create("Session")->AddComponent<LevelManager>();
    GameObject* g = Make("Prefabs/Specials/Lock", {0, 0});
    Frames(1);
    // A target of 3 with one already counted leaves room for the lock's diamond, so reaching 2
    // does not end the level.
    session->SetTotalCollect(3);
    session->AddTargetDiamond();

    g->GetComponent<Lock>()->Open();
    // Read right after Open(), with no frame between: there is nothing to fly, so the diamond has
    // to be counted within the call.
    EXPECT_EQ(session->TargetDiamonds(), 2);
}

}  // namespace
