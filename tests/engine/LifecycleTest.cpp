/*
 * Checks the order in which the engine calls a component's hooks, and how scenes and templates are
 * turned into objects. A probe component appends its hook calls to a shared log; the tests run
 * frames, empty the log and compare it with an exact list. Scenes and templates are written as
 * small JSON assets first and then loaded, with the probe's serialized fields showing what was
 * read. Broken scenes must raise an error that names the file and the field. The last test covers
 * transforms and works without the fixture, so it clears the world itself.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Shared by all probes, so calls on different objects can be compared in one sequence. Tests must
// empty it before the part they measure.
std::vector<std::string> gCalls;

// Records every lifecycle call as "<object>.<hook>".
class Probe : public Component {
  public:
    int value = 0;
    // Becomes empty once its target is destroyed. In JSON it is written as a path, such as
    // "/Target" in a scene or "Part" inside a template.
    Ref<GameObject> other;
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Log(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Log("Quit"); }
    // The names given here are the keys accepted in a component's JSON; a misspelt one such as
    // "valu" is an error, not ignored.
    void Serialize(Fields& f) override { f("value", value)("other", other); }

  private:
    void Log(const char* hook) { gCalls.push_back(gameObject()->name() + "." + hook); }
};

}  // namespace

// Lets JSON name this type as "Probe"; a component type that is not registered makes the load
// fail.
PONDLET_REGISTER_COMPONENT(Probe)

class LifecycleTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        gCalls.clear();
    }
    // Returns the calls since the last take and empties the log, so successive checks do not
    // overlap.
    std::vector<std::string> Take() {
        auto c = gCalls;
        gCalls.clear();
        return c;
    }
};

TEST_F(LifecycleTest, CreateActivateDeactivateDestroyOrder) {
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", parent);
    child->AddComponent<Probe>();
    parent->AddComponent<Probe>();
    // Awake and OnEnable run inside AddComponent, before any frame. C leads because its probe was
    // added first.
    EXPECT_EQ(Take(), (std::vector<std::string>{"C.Awake", "C.OnEnable", "P.Awake", "P.OnEnable"}));

    Frames(1);
    // P is the older object but C holds the older component, so the walk follows the creation of
    // components, not of objects or the hierarchy.
    EXPECT_EQ(Take(), (std::vector<std::string>{"C.Start", "C.Update", "P.Start", "P.Update"}));

    parent->SetActive(false);  // children first
    EXPECT_EQ(Take(), (std::vector<std::string>{"C.OnDisable", "P.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    Frames(1);
    EXPECT_TRUE(Take().empty());

    parent->SetActive(true);  // parent first, no second Awake or Start
    EXPECT_EQ(Take(), (std::vector<std::string>{"P.OnEnable", "C.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"C.Update", "P.Update"}));

    Ref<GameObject> ref(parent);
    // A reference to a component must empty along with its object, even when just the parent was
    // destroyed by name.
    Ref<Probe> probe(child->GetComponent<Probe>());
    GameObject::Destroy(parent);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probe);
    // Destroy takes effect after the frame's Updates, so both probes update once more. Both
    // OnDisable calls then come before the first OnDestroy.
    EXPECT_EQ(Take(), (std::vector<std::string>{"C.Update", "P.Update", "C.OnDisable",
                                                "P.OnDisable", "C.OnDestroy", "P.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
    auto* go = GameObject::Create("G");
    go->SetActive(false);
    // Adding to an inactive object holds back Awake as well as OnEnable; both come at activation.
    go->AddComponent<Probe>();
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"G.Awake", "G.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateAndNeverAwokenGetsNoDestroy) {
    auto* go = GameObject::Create("G");
    auto* p = go->AddComponent<Probe>();
    p->SetEnabled(false);
    // Drops the calls from adding and disabling the probe, leaving the two frames to be judged
    // alone.
    Take();
    Frames(2);
    EXPECT_TRUE(Take().empty());

    auto* sleeper = GameObject::Create("S");
    sleeper->SetActive(false);
    sleeper->AddComponent<Probe>();
    // This probe never had its Awake, so destroying it must call neither OnDisable nor OnDestroy.
    GameObject::Destroy(sleeper);
    Frames(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, SceneLoadDestroysSceneObjectsButKeepsPersistentOnes) {
    WriteAsset("Scenes/a.json",
               R"({"objects": [{"name": "A", "components": [{"type": "Probe"}]}]})");
    WriteAsset("Scenes/b.json",
               R"({"objects": [{"name": "B", "components": [{"type": "Probe"}]}]})");
    SceneManager::LoadSceneNow("a");
    auto* keeper = GameObject::Create("K");
    keeper->AddComponent<Probe>();
    // Takes K out of the scene's ownership; in the log below it gets no OnDisable or OnDestroy
    // when A goes.
    GameObject::DontDestroyOnLoad(keeper);
    Take();

    SceneManager::LoadScene("b");
    EXPECT_EQ(SceneManager::activeSceneName(), "a");  // loads at the end of the frame
    Frames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "b");
    auto calls = Take();
    // The old scene still gets its full frame. Then A is torn down before B is built, and B's
    // Start is left for the following frame.
    std::vector<std::string> expected = {"A.Start",     "A.Update",    "K.Start", "K.Update",
                                         "A.OnDisable", "A.OnDestroy", "B.Awake", "B.OnEnable"};
    EXPECT_EQ(calls, expected);
    EXPECT_NE(GameObject::FindByName("K"), nullptr);
    EXPECT_EQ(GameObject::FindByName("A"), nullptr);
}

TEST_F(LifecycleTest, SceneFieldsAndReferencesAreRead) {
    WriteAsset("Scenes/s.json", R"({"objects": [
        {"name": "Target", "layer": "Item"},
        {"name": "Holder", "position": [1, 2], "scale": 2,
         "components": [{"type": "Probe", "value": 7, "other": "/Target"}],
         "children": [{"name": "Kid", "active": false}]}]})");
    SceneManager::LoadSceneNow("s");
    auto* holder = GameObject::FindByName("Holder");
    ASSERT_NE(holder, nullptr);
    auto* p = holder->GetComponent<Probe>();
    EXPECT_EQ(p->value, 7);
    EXPECT_EQ(p->other.get(), GameObject::FindByName("Target"));
    // The layer is written by name and stored as a number: "Item" is 8.
    EXPECT_EQ(GameObject::FindByName("Target")->layer(), 8);
    // Two numbers are enough for a position; z is then 0.
    EXPECT_EQ(holder->transform().position(), (Vector3{1, 2, 0}));
    EXPECT_EQ(GameObject::FindByName("Kid"), nullptr);  // inactive: only found when asked
    // A search from the parent does reach an inactive child, unlike the search by name over the
    // world.
    EXPECT_NE(holder->Find("Kid"), nullptr);
}

struct BadSceneCase {
    const char* name;
    const char* scene;
    // Text that must occur in the error's field, a dotted path from the object through the
    // component to the key, such as H.Probe.value.
    const char* field;
};

class BadSceneTest : public EngineTest, public ::testing::WithParamInterface<BadSceneCase> {};

TEST_P(BadSceneTest, ErrorNamesFileAndField) {
    WriteAsset("Scenes/bad.json", GetParam().scene);
    try {
        SceneManager::LoadSceneNow("bad");
        FAIL() << "a bad scene loaded";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
        EXPECT_NE(e.field().find(GetParam().field), std::string::npos) << e.what();
    }
    // A load that fails part of the way must leave no half-built objects behind.
    EXPECT_TRUE(World::Get().roots().empty());
}

// The failures arise at different stages: a value of the wrong type or length, an unknown key,
// component or layer name, and a reference whose target does not exist.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadSceneTest,
    ::testing::Values(
        BadSceneCase{
            "WrongType",
            R"({"objects": [{"name": "H", "components": [{"type": "Probe", "value": "x"}]}]})",
            "H.Probe.value"},
        BadSceneCase{
            "UnknownField",
            R"({"objects": [{"name": "H", "components": [{"type": "Probe", "valu": 1}]}]})",
            "H.Probe.valu"},
        BadSceneCase{"UnknownComponent",
                     R"({"objects": [{"name": "H", "components": [{"type": "Nope"}]}]})", "H.Nope"},
        BadSceneCase{"ShortVector", R"({"objects": [{"name": "H", "position": [1]}]})",
                     "H.position"},
        BadSceneCase{"UnknownLayer", R"({"objects": [{"name": "H", "layer": "Nowhere"}]})",
                     "H.layer"},
        BadSceneCase{
            "MissingReference",
            R"({"objects": [{"name": "H", "components": [{"type": "Probe", "other": "/Missing"}]}]})",
            "H.Probe.other"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, TemplateInstancesAreIndependentAndOverridable) {
    WriteAsset("Prefabs/Thing.json",
               R"({"name": "Thing", "components": [{"type": "Probe", "value": 3,
        "other": "Part"}], "children": [{"name": "Part"}]})");
    auto* a = SceneManager::Instantiate("Prefabs/Thing");
    auto* b = SceneManager::Instantiate("Prefabs/Thing", Vector3{5, 0, 0});
    ASSERT_NE(a, b);
    // Both instances have a child named Part, so a lookup over the whole world could bind b to a's
    // child.
    EXPECT_EQ(a->GetComponent<Probe>()->other.get(), a->Find("Part"));  // relative to its own root
    EXPECT_EQ(b->GetComponent<Probe>()->other.get(), b->Find("Part"));
    EXPECT_EQ(b->transform().position().x, 5.0f);

    WriteAsset("Scenes/t.json", R"({"objects": [{"template": "Prefabs/Thing", "name": "Custom",
        "components": [{"type": "Probe", "value": 9}]}]})");
    SceneManager::LoadSceneNow("t");
    auto* c = GameObject::FindByName("Custom");
    ASSERT_NE(c, nullptr);
    // A component listed in the scene entry is merged into the template's component of the same
    // type, not added beside it: one Probe remains, its value 3 replaced by 9.
    EXPECT_EQ(c->GetComponents<Probe>().size(), 1u);
    EXPECT_EQ(c->GetComponent<Probe>()->value, 9);
}

// Templates read ahead (at a level's start) are built later without reading their files; one that
// does not parse is reported where it is first built, naming its file, as if never read ahead.
TEST_F(LifecycleTest, PreloadedTemplatesAreBuiltWithoutTheirFiles) {
    WriteAsset("Prefabs/Effects/Spark.json",
               R"({"name": "Spark", "components": [{"type": "Probe", "value": 4}]})");
    WriteAsset("Prefabs/Broken.json", "{ not json");
    // Reads subfolders too, since Effects/Spark is found later, and does not throw on the broken
    // file.
    Resources::PreloadJson("Prefabs");
    // With the file gone, the build below can succeed only from what was read ahead.
    std::filesystem::remove(Resources::PathOf("Prefabs/Effects/Spark"));
    EXPECT_EQ(SceneManager::Instantiate("Prefabs/Effects/Spark")->GetComponent<Probe>()->value, 4);
    try {
        SceneManager::Instantiate("Prefabs/Broken");
        ADD_FAILURE() << "a template that does not parse was built";
    } catch (const AssetError& e) {
        EXPECT_NE(e.file().find("Broken.json"), std::string::npos) << e.what();
    }
}

TEST_F(LifecycleTest, FindObjectsOfTypeSeesOnlyActiveAndEnabled) {
    auto* a = GameObject::Create("A");
    a->AddComponent<Probe>();
    auto* b = GameObject::Create("B");
    b->AddComponent<Probe>()->SetEnabled(false);
    auto* c = GameObject::Create("C");
    c->AddComponent<Probe>();
    c->SetActive(false);
    auto found = GameObject::FindObjectsOfType<Probe>();
    ASSERT_EQ(found.size(), 1u);
    // B has its component disabled and C its object inactive, so A's probe is the one left.
    EXPECT_EQ(found[0]->gameObject(), a);
}

TEST_F(LifecycleTest, PauseAndQuitReachEnabledComponentsOncePerChange) {
    GameObject::Create("on")->AddComponent<Probe>();
    GameObject* off = GameObject::Create("off");
    off->AddComponent<Probe>();
    off->SetActive(false);
    // Drops the calls from creating the probes and switching one off.
    gCalls.clear();
    Application::SetPaused(true);
    // Repeating the current state is no change, so the log holds a single Pause.
    Application::SetPaused(true);
    Application::SetPaused(false);
    Application::NotifyQuit();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"on.Pause", "on.Resume", "on.Quit"}));
}

TEST(TransformTest, WorldPositionThroughParents) {
    auto* p = GameObject::Create("P");
    p->transform().SetLocalPosition({10, 0, 0});
    p->transform().SetLocalRotation(90);
    p->transform().SetLocalScale({2, 2, 1});
    auto* c = GameObject::Create("C", p);
    c->transform().SetLocalPosition({1, 0, 0});
    // The child's (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2), then moved by
    // the parent's (10, 0) to (10, 2).
    Vector3 w = c->transform().position();
    EXPECT_NEAR(w.x, 10, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    // Sets a world position, so the parent's transform has to be undone: (0, 0) less (10, 0) is
    // (-10, 0), turned back to (0, 10) and halved to a local (0, 5).
    c->transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(c->transform().position().x, 0, 1e-5);
    EXPECT_NEAR(c->transform().position().y, 0, 1e-5);
    c->transform().SetParent(nullptr);
    EXPECT_NEAR(c->transform().position().x, 0, 1e-5);
    // No fixture does this here; objects left behind would show up in later tests that look at the
    // whole world.
    World::Get().ClearAll();
}
