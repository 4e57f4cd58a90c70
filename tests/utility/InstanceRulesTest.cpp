// The two rules by which singletons hold their static Instance: scene singletons (the last
// created wins) and persistent managers (the first stays; a duplicate removes its own object).
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "support/EngineTest.h"
#include "utility/PersistentInstance.h"
#include "utility/SceneInstance.h"

using namespace engine;

namespace {

// Awake and OnDestroy are the only places that touch Instance, so each check on it tests the Claim
// and Release rules alone.
class SceneProbe : public Component {
  public:
    static inline SceneProbe* Instance = nullptr;
    void Awake() override { Utility::SceneInstance::Claim(Instance, this); }
    void OnDestroy() override { Utility::SceneInstance::Release(Instance, this); }
};

class PersistentProbe : public Component {
  public:
    static inline PersistentProbe* Instance = nullptr;
    void Awake() override { Utility::PersistentInstance::Claim(Instance, this); }
    void OnDestroy() override { Utility::PersistentInstance::Release(Instance, this); }
};

class InstanceRulesTest : public EngineTest {
  protected:
    // Instance is checked right after Make with no frame in between, so Awake has to run inside
    // AddComponent.
    template <class T>
    static T* Make(const std::string& name) {
        return GameObject::Create(name)->AddComponent<T>();
    }
};

TEST_F(InstanceRulesTest, TheLastSceneSingletonWinsAndTheOlderOneGoingLeavesIt) {
    auto* first = Make<SceneProbe>("First");
    auto* second = Make<SceneProbe>("Second");
    EXPECT_EQ(SceneProbe::Instance, second);
    GameObject::Destroy(first->gameObject());
    Frames(1);
    // The older probe's OnDestroy also calls Release. Release must therefore compare Instance with
    // its caller: clearing it blindly would null the pointer to `second`.
    EXPECT_EQ(SceneProbe::Instance, second);
    GameObject::Destroy(second->gameObject());
    Frames(1);
    EXPECT_EQ(SceneProbe::Instance, nullptr);
}

TEST_F(InstanceRulesTest, TheFirstPersistentManagerStaysAndADuplicateRemovesItsObject) {
    auto* first = Make<PersistentProbe>("First");
    // The handle is taken before the frame in which the duplicate goes. A raw pointer would dangle
    // after that, while the Ref turns false once its object is destroyed.
    Ref<GameObject> duplicate = Make<PersistentProbe>("Duplicate")->gameObject();
    Frames(1);
    EXPECT_EQ(PersistentProbe::Instance, first);
    EXPECT_FALSE(duplicate);
    GameObject::Destroy(first->gameObject());
    Frames(1);
    EXPECT_EQ(PersistentProbe::Instance, nullptr);
}

TEST_F(InstanceRulesTest, APersistentManagerOutlivesASceneLoadAndASceneSingletonDoesNot) {
    auto* manager = Make<PersistentProbe>("Manager");
    Make<SceneProbe>("SceneOnly");
    WriteAsset("Scenes/empty.json", R"({"objects": []})");
    // No frame runs after the load, so the load itself must destroy the scene's objects and run
    // their OnDestroy before it returns, sparing the manager.
    SceneManager::LoadSceneNow("empty");
    EXPECT_EQ(PersistentProbe::Instance, manager);
    EXPECT_EQ(SceneProbe::Instance, nullptr);
}

}  // namespace
