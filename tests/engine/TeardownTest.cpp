// Destroying components and objects in any order, many at once and from inside destroy
// callbacks: what stays keeps its update order and its place among its siblings, what goes
// gets OnDestroy once and reads as gone at once, and nothing is touched after it is freed
// (the sanitizer build runs these too).
#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

std::vector<std::string> gCalls;
bool gWatchedGoneAtEnd = false;

// Records its updates and its end as "<id>.<hook>"; may destroy another object when it ends.
class Tracer : public Component {
  public:
    std::string id;
    GameObject* destroyOnEnd = nullptr;
    Ref<GameObject> watched;
    void Update() override { gCalls.push_back(id + ".Update"); }
    void OnDestroy() override {
        gCalls.push_back(id + ".OnDestroy");
        if (id == "c") gWatchedGoneAtEnd = !watched;
        if (destroyOnEnd) GameObject::Destroy(destroyOnEnd);
    }
};

class TeardownTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        gCalls.clear();
        gWatchedGoneAtEnd = false;
    }
    static Tracer* Add(GameObject* g, const std::string& id) {
        auto* t = g->AddComponent<Tracer>();
        t->id = id;
        return t;
    }
    /// The ids that updated in one frame, in order.
    static std::vector<std::string> UpdatedInAFrame() {
        gCalls.clear();
        Frames(1);
        std::vector<std::string> ids;
        for (const auto& c : gCalls)
            if (c.ends_with(".Update")) ids.push_back(c.substr(0, c.size() - 7));
        return ids;
    }
    static int Count(const std::string& call) {
        return static_cast<int>(std::count(gCalls.begin(), gCalls.end(), call));
    }
};

TEST_F(TeardownTest, ComponentsLeftInOddOrdersKeepTheUpdateOrderOfTheRest) {
    GameObject* g = GameObject::Create("Host");
    std::vector<Tracer*> tracers;
    for (int i = 0; i < 12; ++i)
        tracers.push_back(Add(g, std::to_string(i)));
    Frames(1);
    // Every third one, then from the back, then the first: frames apart and within one frame.
    for (int i : {9, 6, 3, 0})
        GameObject::Destroy(tracers[static_cast<size_t>(i)]);
    Frames(1);
    GameObject::Destroy(tracers[11]);
    GameObject::Destroy(tracers[1]);
    GameObject::Destroy(tracers[10]);
    Frames(1);
    Add(g, "late");
    GameObject::Destroy(tracers[5]);
    EXPECT_EQ(UpdatedInAFrame(), (std::vector<std::string>{"2", "4", "7", "8", "late"}));
    EXPECT_EQ(UpdatedInAFrame(), (std::vector<std::string>{"2", "4", "7", "8", "late"}));
    for (int i : {0, 1, 3, 5, 6, 9, 10, 11})
        EXPECT_EQ(Count(std::to_string(i) + ".OnDestroy"), 0) << "reported again: " << i;
}

TEST_F(TeardownTest, ManySiblingsGoneInOneFrameLeaveTheOthersInTheirPlaces) {
    GameObject* parent = GameObject::Create("Parent");
    std::vector<GameObject*> children;
    for (int i = 0; i < 1000; ++i) {
        children.push_back(GameObject::Create(std::to_string(i), parent));
        Add(children.back(), std::to_string(i));
    }
    for (int i = 0; i < 1000; ++i)
        if (i % 7 != 3) GameObject::Destroy(children[static_cast<size_t>(i)]);
    Frames(1);
    std::vector<std::string> names, expected;
    for (const auto& ch : parent->children())
        names.push_back(ch->name());
    for (int i = 3; i < 1000; i += 7)
        expected.push_back(std::to_string(i));
    EXPECT_EQ(names, expected);
    EXPECT_EQ(UpdatedInAFrame(), expected);
    EXPECT_EQ(parent->transform().childCount(), static_cast<int>(expected.size()));
}

TEST_F(TeardownTest, WhatADestroyCallbackDestroysGoesInTheSameFrameAndReadsAsGone) {
    // A's end destroys B's child; B itself goes in the same frame, after A. C watches A.
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* bChild = GameObject::Create("BChild", b);
    GameObject* c = GameObject::Create("C");
    Add(a, "a")->destroyOnEnd = bChild;
    Add(b, "b");
    Add(bChild, "bChild");
    Add(c, "c")->watched = a;
    Frames(1);
    GameObject::Destroy(a);
    GameObject::Destroy(b);
    GameObject::Destroy(c);
    Frames(1);
    for (const char* id : {"a", "b", "bChild", "c"})
        EXPECT_EQ(Count(std::string(id) + ".OnDestroy"), 1) << id;
    EXPECT_TRUE(gWatchedGoneAtEnd) << "a destroyed object still read as alive";
    EXPECT_TRUE(World::Get().roots().empty());
}

TEST_F(TeardownTest, AComponentAndItsObjectDestroyedTogetherEndOnce) {
    GameObject* g = GameObject::Create("G");
    GameObject* child = GameObject::Create("Child", g);
    Tracer* own = Add(g, "own");
    Tracer* childs = Add(child, "child");
    Frames(1);
    GameObject::Destroy(childs);  // queued before its ancestor
    GameObject::Destroy(g);
    GameObject::Destroy(own);  // queued after its object
    Frames(1);
    EXPECT_EQ(Count("own.OnDestroy"), 1);
    EXPECT_EQ(Count("child.OnDestroy"), 1);
    EXPECT_TRUE(World::Get().roots().empty());
    EXPECT_TRUE(UpdatedInAFrame().empty());
}

}  // namespace
