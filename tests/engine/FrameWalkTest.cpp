// The frame's walks over components (Start, Update, LateUpdate): creation order whatever the
// order of enabling, and what a hook enables, disables, creates or destroys during a walk.
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// One log shared by the components below, in call order. It outlives a single test, so the fixture
// empties it in SetUp and again before a measured frame.
std::vector<std::string> gCalls;

void Log(const Component* c, const char* hook) {
    gCalls.push_back(c->gameObject()->name() + "." + hook);
}

// Logs its Start and Update; runs `act` once, in its next Update.
class Walker : public Component {
  public:
    // Set from outside by a test; an empty function means the component just logs.
    std::function<void()> act;
    void Start() override { Log(this, "Start"); }
    void Update() override {
        Log(this, "Update");
        // The action is moved into a local first, and the member is then nulled because a
        // moved-from std::function is left in an unspecified state. That keeps it to one run, and
        // the action may change this component without pulling the running function away. Logging
        // comes before it, so the component's own Update entry precedes whatever the action
        // causes.
        if (auto run = std::move(act)) {
            act = nullptr;
            run();
        }
    }
};

// Has a Start and a LateUpdate but no Update.
class LateOnly : public Component {
  public:
    void Start() override { Log(this, "Start"); }
    void LateUpdate() override { Log(this, "Late"); }
};

// The object is switched off before its Walker is added, so an inactive one is like a pool entry
// that has never run: its Start is still owed and comes with the first frame after activation.
GameObject* Make(const char* name, bool active = true) {
    GameObject* g = GameObject::Create(name);
    g->SetActive(active);
    g->AddComponent<Walker>();
    return g;
}

}  // namespace

class FrameWalkTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        gCalls.clear();
    }
    // Runs one frame and returns a copy of just that frame's calls; whatever was logged earlier is
    // dropped.
    std::vector<std::string> Frame() {
        gCalls.clear();
        Frames(1);
        return gCalls;
    }
};

using Calls = std::vector<std::string>;

TEST_F(FrameWalkTest, ObjectsTakenFromAPoolUpdateInCreationOrder) {
    // Created in the order 1, 2, 3, 4 but enabled below as 3, 1, 4, 2, so a walk that followed
    // enabling would give a different log.
    GameObject* pooled[] = {Make("1", false), Make("2", false), Make("3", false), Make("4", false)};
    for (int i : {2, 0, 3, 1})
        pooled[i]->SetActive(true);
    // Start is not a separate pass: an object's first Update follows directly on its own Start,
    // before the next object is reached.
    EXPECT_EQ(Frame(), (Calls{"1.Start", "1.Update", "2.Start", "2.Update", "3.Start", "3.Update",
                              "4.Start", "4.Update"}));

    // Back to the pool and out again, youngest first.
    for (int i : {1, 0})
        pooled[i]->SetActive(false);
    EXPECT_EQ(Frame(), (Calls{"3.Update", "4.Update"}));
    for (int i : {1, 0})
        pooled[i]->SetActive(true);
    // Returning from the pool brings no second Start, and 1 and 2 take their old places ahead of 3
    // and 4, which stayed on.
    EXPECT_EQ(Frame(), (Calls{"1.Update", "2.Update", "3.Update", "4.Update"}));
}

struct DuringWalkCase {
    const char* name;
    bool cOff, aOff;  ///< C, A switched off (back in their pool) before the frame
    /// What B does in its Update, given A and C.
    void (*act)(GameObject* a, GameObject* c);
    // The logs expected from the frame in which B acts and from the one after it, where lasting
    // effects show.
    std::vector<std::string> frame, next;
};

class FrameWalkDuringTest : public FrameWalkTest,
                            public ::testing::WithParamInterface<DuringWalkCase> {};

TEST_P(FrameWalkDuringTest, WhatAHookChangesTakesEffectInItsTurn) {
    const DuringWalkCase& k = GetParam();
    GameObject* a = Make("A");
    GameObject* b = Make("B");
    GameObject* c = Make("C");
    // This uses up the three Starts, so the expected lists hold Updates alone, except for objects
    // made during the walk.
    Frame();  // everything has started
    if (k.cOff) c->SetActive(false);
    if (k.aOff) a->SetActive(false);
    // The captures are copies, so the action does not depend on the locals of this body; it fires
    // inside the next Frame().
    b->GetComponent<Walker>()->act = [k, a, c] { k.act(a, c); };
    EXPECT_EQ(Frame(), k.frame);
    EXPECT_EQ(Frame(), k.next);
}

// B acts in the middle of the walk A, B, C. A younger object enabled then is still ahead and
// updates in the same frame, while an older one has been passed and waits for the next. A created
// D waits for the next frame too, and a destroyed C still gets its Update in this one.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameWalkDuringTest,
    ::testing::Values(DuringWalkCase{"EnablesAYoungerOne",
                                     true,
                                     false,
                                     [](GameObject*, GameObject* c) { c->SetActive(true); },
                                     {"A.Update", "B.Update", "C.Update"},
                                     {"A.Update", "B.Update", "C.Update"}},
                      DuringWalkCase{"EnablesAnOlderOne",
                                     false,
                                     true,
                                     [](GameObject* a, GameObject*) { a->SetActive(true); },
                                     {"B.Update", "C.Update"},
                                     {"A.Update", "B.Update", "C.Update"}},
                      DuringWalkCase{"DisablesAYoungerOne",
                                     false,
                                     false,
                                     [](GameObject*, GameObject* c) {
                                         // Switches off the component alone; the object stays
                                         // active, yet C loses its turn in this same frame.
                                         c->GetComponent<Walker>()->SetEnabled(false);
                                     },
                                     {"A.Update", "B.Update"},
                                     {"A.Update", "B.Update"}},
                      DuringWalkCase{"DisablesAndEnablesAYoungerOne",
                                     false,
                                     false,
                                     [](GameObject*, GameObject* c) {
                                         // Off and on again before C's turn must neither lose its
                                         // place nor enter it twice: one C.Update is expected.
                                         c->SetActive(false);
                                         c->SetActive(true);
                                     },
                                     {"A.Update", "B.Update", "C.Update"},
                                     {"A.Update", "B.Update", "C.Update"}},
                      DuringWalkCase{"CreatesOne",
                                     false,
                                     false,
                                     [](GameObject*, GameObject*) { Make("D"); },
                                     {"A.Update", "B.Update", "C.Update"},
                                     {"A.Update", "B.Update", "C.Update", "D.Start", "D.Update"}},
                      DuringWalkCase{"DestroysAYoungerOne",
                                     false,
                                     false,
                                     [](GameObject*, GameObject* c) { GameObject::Destroy(c); },
                                     {"A.Update", "B.Update", "C.Update"},
                                     {"A.Update", "B.Update"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameWalkTest, ComponentsWithoutAnUpdateStartInTheirTurnAndKeepTheirLateUpdate) {
    GameObject* a = Make("A");
    GameObject* s = GameObject::Create("S");
    auto* late = s->AddComponent<LateOnly>();
    late->SetEnabled(false);  // starts only once it is enabled
    Make("B");
    EXPECT_EQ(Frame(), (Calls{"A.Start", "A.Update", "B.Start", "B.Update"}));

    late->SetEnabled(true);
    // S was created between A and B, so its Start falls between their Updates although it has no
    // Update itself. LateUpdate belongs to a later walk, after B.
    EXPECT_EQ(Frame(), (Calls{"A.Update", "S.Start", "B.Update", "S.Late"}));
    EXPECT_EQ(Frame(), (Calls{"A.Update", "B.Update", "S.Late"}));

    // Enabled from an older component's Update: started in the same walk, then its LateUpdate.
    s->SetActive(false);
    // T is created after B, which puts its Start at the end of the walk.
    GameObject* t = GameObject::Create("T");
    t->SetActive(false);
    t->AddComponent<LateOnly>();
    a->GetComponent<Walker>()->act = [s, t] {
        s->SetActive(true);
        t->SetActive(true);
    };
    // S has started before, so it gets just its LateUpdate, while T needs a Start first. Both were
    // enabled from A's Update, early enough for this frame's late walk.
    EXPECT_EQ(Frame(), (Calls{"A.Update", "B.Update", "T.Start", "S.Late", "T.Late"}));
}
