/*
 * Exercises the static queue calls EnQuene and Drain, and the component that drains the queue by
 * itself. The tests push lambdas that write to captured locals, drain by hand or by running
 * frames, and then check count, order and thread. All of this goes through one shared queue,
 * engine::MainThreadQueue::Global(). An action left in it would outlive the locals it refers to,
 * so each test gets its actions run before it returns.
 */
#include "shared/MainThreadManager.h"

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "economy/storage/StorageTest.h"
#include "engine/MainThreadQueue.h"
#include "engine/World.h"

using Core::Storage::MainThreadManager;

namespace {

class MainThreadManagerTest : public StorageTest {};

TEST_F(MainThreadManagerTest, ManyThreadsEnqueueingLoseNothingAndRunOnTheMainThread) {
    constexpr int kThreads = 8;
    constexpr int kEach = 2000;
    const auto mainThread = std::this_thread::get_id();
    std::vector<int> next(kThreads, 0);  // touched by the main thread only
    int ran = 0, offMain = 0, outOfOrder = 0;
    // Atomic because the producers raise it while the main thread polls it; the plain counters
    // above are written only inside drained actions.
    std::atomic<int> producersDone{0};

    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                MainThreadManager::EnQuene([&, t, i] {
                    ++ran;
                    offMain += std::this_thread::get_id() != mainThread;
                    // next[t] is the index expected from producer t, so order is checked within a
                    // producer but not between producers. If action 6 ran before action 5, three
                    // mismatches would be counted: 6 against 5, 5 against 7, then 7 against 6.
                    outOfOrder += next[t] != i;
                    next[t] = i + 1;
                });
            }
            ++producersDone;
        });
    }
    // Drain while the producers are still at it, as the frame loop would.
    while (producersDone < kThreads)
        MainThreadManager::Drain();
    for (auto& p : producers)
        p.join();
    // The loop can end with the last producer's actions still queued, so this drain brings ran up
    // to 8 * 2000 = 16000.
    MainThreadManager::Drain();

    EXPECT_EQ(ran, kThreads * kEach);
    EXPECT_EQ(offMain, 0);
    EXPECT_EQ(outOfOrder, 0);
}

TEST_F(MainThreadManagerTest, WhatAnActionEnqueuesRunsOnTheNextDrain) {
    std::vector<int> order;
    MainThreadManager::EnQuene([&] {
        order.push_back(1);
        MainThreadManager::EnQuene([&] { order.push_back(3); });
    });
    MainThreadManager::EnQuene([&] { order.push_back(2); });
    // Drain returns how many actions it ran. The nested one was queued during this drain, so it is
    // not among the 2.
    EXPECT_EQ(MainThreadManager::Drain(), 2);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(MainThreadManager::Drain(), 1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(MainThreadManagerTest, AnActionThatRequeuesItselfRunsOnceADrain) {
    int runs = 0;
    bool stop = false;
    // A named std::function is needed because a lambda held in an auto variable cannot refer to
    // itself in its own initialiser.
    std::function<void()> again = [&] {
        ++runs;
        if (!stop) MainThreadManager::EnQuene(again);
    };
    MainThreadManager::EnQuene(again);
    EXPECT_EQ(MainThreadManager::Drain(), 1);
    EXPECT_EQ(MainThreadManager::Drain(), 1);
    EXPECT_EQ(runs, 2);
    // The second drain queued one more run. With stop set, that run does not requeue itself and
    // the queue ends empty.
    stop = true;
    MainThreadManager::Drain();
    EXPECT_TRUE(engine::MainThreadQueue::Global().empty());
}

TEST_F(MainThreadManagerTest, EngineFrameAndManagerDrainTheSameQueue) {
    int ran = 0;
    engine::MainThreadQueue::Global().Post([&] { ++ran; });
    EXPECT_EQ(MainThreadManager::Drain(), 1);
    MainThreadManager::EnQuene([&] { ++ran; });
    Frames(1);  // no manager in the scene: the engine's own drain runs it
    EXPECT_EQ(ran, 2);
}

TEST_F(MainThreadManagerTest, ActionRunsOutsideTheLockSoOtherThreadsCanEnqueueMeanwhile) {
    bool inner = false;
    MainThreadManager::EnQuene([&] {
        // Held under the lock, this would wait forever for the other thread.
        std::thread([&] { MainThreadManager::EnQuene([&] { inner = true; }); }).join();
    });
    MainThreadManager::Drain();
    MainThreadManager::Drain();  // the other thread's action was queued behind this drain
    EXPECT_TRUE(inner);
}

TEST_F(MainThreadManagerTest, FailingActionIsLoggedAndTheDrainGoesOn) {
    bool after = false;
    MainThreadManager::EnQuene([] { throw std::runtime_error("disk on fire"); });
    MainThreadManager::EnQuene([&] { after = true; });
    MainThreadManager::Drain();
    EXPECT_TRUE(after);
    EXPECT_EQ(LogsContaining("disk on fire", engine::LogLevel::Error), 1);
}

TEST_F(MainThreadManagerTest, FirstManagerStaysAcrossScenesAndDrainsEachFrame) {
    auto* first = engine::GameObject::Create("First")->AddComponent<MainThreadManager>();
    auto* second = engine::GameObject::Create("Second")->AddComponent<MainThreadManager>();
    // A Ref turns false once its object is destroyed, whereas the raw pointer second would dangle
    // after the frame below.
    engine::Ref<engine::GameObject> secondObject = second->gameObject();
    EXPECT_EQ(MainThreadManager::Instance, first);
    EXPECT_TRUE(first->gameObject()->isPersistent());

    int ran = 0;
    MainThreadManager::EnQuene([&] { ++ran; });
    Frames(1);
    EXPECT_EQ(ran, 1);  // drained once, by the first manager only
    EXPECT_FALSE(secondObject);
    engine::World::Get().ClearScene();
    EXPECT_EQ(MainThreadManager::Instance, first);
}

TEST_F(MainThreadManagerTest, PendingWorkIsDoneOnPauseQuitAndDestroy) {
    auto* manager = engine::GameObject::Create("Managers")->AddComponent<MainThreadManager>();
    int ran = 0;
    MainThreadManager::EnQuene([&] { ++ran; });
    // False means the application resumes, which leaves the queue alone; only a real pause drains
    // it.
    manager->OnApplicationPause(false);
    EXPECT_EQ(ran, 0);
    manager->OnApplicationPause(true);
    EXPECT_EQ(ran, 1);
    MainThreadManager::EnQuene([&] { ++ran; });
    manager->OnApplicationQuit();
    EXPECT_EQ(ran, 2);
    MainThreadManager::EnQuene([&] { ++ran; });
    // Unlike ClearScene, which a persistent manager survives, ClearAll destroys it too, and its
    // destruction runs the last action.
    engine::World::Get().ClearAll();
    EXPECT_EQ(ran, 3);
    EXPECT_EQ(MainThreadManager::Instance, nullptr);
}

}  // namespace
