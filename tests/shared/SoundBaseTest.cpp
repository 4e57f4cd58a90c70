/*
 * Checks sound effects and the choice of music with short tone recipes written into the test
 * assets. A SoundBase added to the scene finds its clips by name, and the tests then play them
 * through it. The music tests load a scene and look at which clip MusicBase::Instance is playing.
 * Waiting is done by running frames, 60 to a second.
 */
#include "shared/SoundBase.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "session/MusicBase.h"
#include "support/EngineTest.h"

using namespace engine;
using nlohmann::json;

namespace {

const char* kTone = R"({"voices": [{"freq": "C5", "start": 0, "duration": 0.05}]})";

class SoundBaseTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // No recipe is written for shovel or star, which gives the tests a missing clip and an
        // empty list. The numbered names pops_0 and pops_1 fill the list pops.
        for (const char* name : {"click", "pops_0", "pops_1", "music_map", "music_level"})
            WriteAsset(std::string("Sounds/") + name + ".json", kTone);
    }
    SoundBase* MakeSound() {
        auto* s = GameObject::Create("Sound")->AddComponent<SoundBase>();
        Frames(1);
        return s;
    }
};

TEST_F(SoundBaseTest, NamedClipsAndListsLoadByConvention) {
    SoundBase* s = MakeSound();
    EXPECT_TRUE(s->click);
    EXPECT_EQ(s->pops.size(), 2u);
    EXPECT_FALSE(s->shovel) << "a clip without a recipe stays empty and plays nothing";
    // There is nothing to compare here: the empty clip and the empty list must simply be accepted
    // without a failure.
    s->PlaySound(s->shovel);
    s->PlaySoundsRandom(s->star);
}

TEST_F(SoundBaseTest, LimitSoundPlaysOnceWithinAFifthOfASecondAndAgainLater) {
    SoundBase* s = MakeSound();
    s->PlayLimitSound(s->click);
    ASSERT_EQ(s->clipsPlaying.size(), 1u);
    Frames(6);  // 0.1 s: the clip is still held, the second call is dropped
    s->PlayLimitSound(s->click);
    EXPECT_EQ(s->clipsPlaying.size(), 1u);
    s->PlayLimitSound(s->pops[0]);
    EXPECT_EQ(s->clipsPlaying.size(), 2u) << "another clip is not held back";
    // 6 + 14 = 20 frames are about 0.33 s. The click was held from 0 to 0.2 s and the pop from 0.1
    // to 0.3 s, so both have run out.
    Frames(14);  // past 0.3 s: both released
    EXPECT_TRUE(s->clipsPlaying.empty());
    s->PlayLimitSound(s->click);
    EXPECT_EQ(s->clipsPlaying.size(), 1u);
}

TEST_F(SoundBaseTest, TheLastSoundBaseCreatedPlays) {
    SoundBase* first = MakeSound();
    SoundBase* second = MakeSound();
    EXPECT_EQ(SoundBase::Instance, second);
    // The newer object took over Instance when it was created, so the older one must not clear it
    // on its way out.
    GameObject::Destroy(first->gameObject());
    Frames(1);
    EXPECT_EQ(SoundBase::Instance, second) << "the older one going leaves the newer one";
}

struct MusicCase {
    const char* scene;
    const char* clip;
};

// Derives from the sound fixture to get its music recipes.
class MusicBaseTest : public SoundBaseTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(MusicBaseTest, TheSceneChoosesTheTrack) {
    json scene = {
        {"objects", json::array({{{"name", "Music"},
                                  {"components", json::array({{{"type", "MusicBase"}}})}}})}};
    WriteAsset(std::string("Scenes/") + GetParam().scene + ".json", scene.dump());
    // The scene is ready when this call returns, so no frame is run before the checks.
    SceneManager::LoadSceneNow(GetParam().scene);
    ASSERT_NE(MusicBase::Instance, nullptr);
    auto* source = MusicBase::Instance->audioSource;
    ASSERT_TRUE(source->clip());
    EXPECT_EQ(source->clip()->name(), GetParam().clip);
    EXPECT_TRUE(source->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Scenes, MusicBaseTest,
                         ::testing::Values(MusicCase{"level3", "Sounds/music_level"},
                                           MusicCase{"map", "Sounds/music_map"}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
