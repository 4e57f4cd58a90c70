/*
 * Plays generated and recipe-made clips through AudioSource and checks playing state and time as
 * frames of 1/60 s pass. Most tests need no sound device, because they judge playback by the
 * source's own clock. The later tests hold back the synthesis worker, to look at clips whose
 * samples are not made yet, and swap in a backend that records which clips it was asked to start.
 * The hold and the backend are shared by all tests, so the fixture resets them around each one.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SoundSynth.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "support/EngineTest.h"

using namespace engine;

class AudioTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        AudioSystem::Ensure().Reopen(false);
    }
    void TearDown() override {
        // The hold is static, and a failed ASSERT can leave a test while it is on. Lifting it here
        // keeps it from reaching the next test.
        AudioClip::HoldSynthesis(false);
        EngineTest::TearDown();
    }
    /// A clip of `seconds` of a quiet tone.
    static std::shared_ptr<AudioClip> Tone(float seconds, int channels = 1) {
        const int rate = 44100;
        // The length is cut to whole sample frames before multiplying by the channels, so each
        // channel gets the same number. Half a second in stereo is 22050 * 2 = 44100 samples.
        std::vector<std::int16_t> samples(static_cast<size_t>(seconds * rate) * channels, 1000);
        return AudioClip::Create("tone", std::move(samples), channels, rate);
    }
    static AudioSource* Source(std::shared_ptr<AudioClip> clip) {
        auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
        s->SetClip(std::move(clip));
        return s;
    }
    /// Frames (of 1/60 s) until the source stops playing, up to a limit.
    static int FramesPlaying(AudioSource* s, int limit = 600) {
        // A source that never stops gives `limit` instead of hanging the test, and one that is not
        // playing gives 0.
        int n = 0;
        while (s->isPlaying() && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }
};

// `frames` is seconds * 60 / pitch: 0.5 s at double speed is 15. Channels do not enter into it,
// which the stereo row checks.
struct PlaybackCase {
    const char* name;
    float seconds;
    int channels;
    float pitch;
    int frames;  ///< frames after which it stops
};

// AudioTest is a plain fixture, so the parameter comes in through WithParamInterface.
class PlaybackTest : public AudioTest, public ::testing::WithParamInterface<PlaybackCase> {};

TEST_P(PlaybackTest, PlaysForTheClipsLength) {
    const PlaybackCase& c = GetParam();
    auto clip = Tone(c.seconds, c.channels);
    EXPECT_NEAR(clip->length(), c.seconds, 1e-4f);
    AudioSource* s = Source(clip);
    s->SetPitch(c.pitch);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(FramesPlaying(s), c.frames);
    // A clip that ran out leaves the time at the start, not at its end.
    EXPECT_EQ(s->time(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaybackTest,
                         ::testing::Values(PlaybackCase{"HalfSecondMono", 0.5f, 1, 1.0f, 30},
                                           PlaybackCase{"HalfSecondStereo", 0.5f, 2, 1.0f, 30},
                                           PlaybackCase{"DoubleSpeed", 0.5f, 1, 2.0f, 15}),
                         [](const auto& info) { return info.param.name; });

TEST_F(AudioTest, LoopsPausesAndStops) {
    AudioSource* s = Source(Tone(0.25f));
    s->SetLoop(true);
    s->Play();
    Frames(40);  // 0.667 s: past the end twice
    EXPECT_TRUE(s->isPlaying());
    // Two full rounds of 0.25 s are taken off: 0.667 - 0.5 = 0.167 s into the third.
    EXPECT_NEAR(s->time(), 40.0f / 60.0f - 0.5f, 1e-3f);

    s->Pause();
    const float at = s->time();
    Frames(10);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), at);
    s->UnPause();
    Frames(1);
    EXPECT_TRUE(s->isPlaying());

    s->SetLoop(false);  // finishes the current round, then stops
    // A whole round is 15 frames, so fewer than 16 shows that no further round was begun.
    EXPECT_LT(FramesPlaying(s), 16);
    s->Play();
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, OneShotsAreNotTheMainClip) {
    AudioSource* s = Source(nullptr);
    s->PlayOneShot(Tone(0.2f));
    Frames(1);
    // The one-shot lasts 12 frames and is still sounding here, yet isPlaying speaks only for the
    // main clip.
    EXPECT_FALSE(s->isPlaying());
    s->Play();  // no clip: nothing happens
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, InactiveSourcesDoNotPlayAndDeactivationStops) {
    AudioSource* s = Source(Tone(1.0f));
    s->Play();
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    // Play on an inactive object is ignored and not remembered. Playback further down comes from
    // play-on-awake.
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    s->SetPlayOnAwake(true);
    s->gameObject()->SetActive(true);  // plays on enable
    EXPECT_TRUE(s->isPlaying());

    AudioListener::SetPause(true);
    Frames(5);
    // The listener's pause holds the source's clock at 0, so the 6 frames after it give exactly
    // 0.1 s.
    EXPECT_EQ(s->time(), 0.0f);
    AudioListener::SetPause(false);
    Frames(6);
    EXPECT_NEAR(s->time(), 0.1f, 1e-3f);
}

TEST_F(AudioTest, ClipsLoadFromRecipesAndMissingOnesAreReportedOnce) {
    WriteAsset("Sounds/beep.json",
               R"({"voices": [{"freq": "A4", "start": 0, "duration": 0.2, "release": 0.05}]})");
    auto clip = AudioClip::Load("Sounds/beep");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip, AudioClip::Load("Sounds/beep"));  // cached
    EXPECT_EQ(clip->channels(), 1);
    // The voice's 0.2 s plus its release of 0.05 s.
    EXPECT_NEAR(clip->length(), 0.25f, 0.02f);

    int errors = 0;
    Debug::SetSink([&](LogLevel level, const std::string&) { errors += level == LogLevel::Error; });
    EXPECT_FALSE(AudioClip::Load("Sounds/none"));
    // The second failure must stay silent, or a sound asked for every frame would flood the log.
    EXPECT_FALSE(AudioClip::Load("Sounds/none"));
    Debug::SetSink({});
    EXPECT_EQ(errors, 1);
}

TEST_F(AudioTest, TheDeviceBackendKeepsTheSameTime) {
    // Under the dummy driver this opens a real mixer; without any driver it falls back silently.
    AudioSystem::Ensure().Reopen(true);
    AudioSource* s = Source(Tone(0.5f, 2));
    s->SetVolume(0.5f);
    s->Play();
    s->PlayOneShot(Tone(0.1f), 0.5f);
    // The same 30 frames as without a device. The shorter one-shot does not change when the main
    // clip ends.
    EXPECT_EQ(FramesPlaying(s), 30);
}

namespace {
// Audible, and tells which clips it was asked to start.
class RecordingBackend : public AudioBackend {
  public:
    explicit RecordingBackend(std::vector<std::string>& started) : started_(started) {}
    bool audible() const override { return true; }
    // A start with unfinished samples fails the test right here. The handle returned is the count
    // of starts so far, so it is never 0 and no two sounds share one.
    int Play(const AudioClip& clip, float, float, bool) override {
        EXPECT_TRUE(clip.ready()) << clip.name();
        EXPECT_FALSE(clip.data().empty()) << clip.name();
        started_.push_back(clip.name());
        return static_cast<int>(started_.size());
    }
    void SetVolume(int, float) override {}
    void Pause(int) override {}
    void Resume(int) override {}
    void Stop(int) override {}
    void ForgetClip(std::uint64_t) override {}

  private:
    // Owned by the test, and must outlive the backend's use.
    std::vector<std::string>& started_;
};

// Both the long voices and the late one end at 1.5 s. No release is given, and the tests expect a
// length of 1.55 s.
constexpr const char* kChord =
    R"({"voices": [{"freq": "C4", "start": 0, "duration": 1.5}, {"freq": "E4", "start": 0,
        "duration": 1.5}, {"freq": "G4", "start": 0.5, "duration": 1.0, "wave": "saw"}]})";
}  // namespace

TEST_F(AudioTest, RecipesAreSynthesisedOffTheFrameWithTheirLengthKnownAtOnce) {
    WriteAsset("Sounds/chord.json", kChord);
    // Holding the worker makes the not-ready state certain instead of a race with it.
    AudioClip::HoldSynthesis(true);
    auto clip = AudioClip::Load("Sounds/chord");
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->ready());
    EXPECT_NEAR(clip->length(), 1.55f, 0.01f);
    // Read before the worker got to it: made there and then, the same as a direct render.
    EXPECT_EQ(clip->data(), SoundSynth::RenderFile(Resources::PathOf("Sounds/chord", ".json")));
    EXPECT_TRUE(clip->ready());
    AudioClip::HoldSynthesis(false);

    // Many at once: every one is made, each the same as a direct render.
    std::vector<std::shared_ptr<AudioClip>> clips;
    // Each recipe has its own pitch, from 200 to 750 in steps of 50, so samples that landed in the
    // wrong clip would show up in the comparison.
    for (int i = 0; i < 12; ++i) {
        const std::string name = "Sounds/note_" + std::to_string(i);
        WriteAsset(name + ".json", R"({"voices": [{"freq": )" + std::to_string(200 + 50 * i) +
                                       R"(, "start": 0, "duration": 0.3}]})");
        clips.push_back(AudioClip::Load(name));
    }
    AudioClip::WaitForAll();
    for (const auto& c : clips) {
        EXPECT_TRUE(c->ready()) << c->name();
        EXPECT_EQ(c->data(), SoundSynth::RenderFile(Resources::PathOf(c->name(), ".json")));
    }
    // A bad recipe is still no clip, reported when it loads.
    WriteAsset("Sounds/bad.json", R"({"voices": [{"freq": 440, "duration": "long"}]})");
    int errors = 0;
    Debug::SetSink([&](LogLevel level, const std::string&) { errors += level == LogLevel::Error; });
    EXPECT_FALSE(AudioClip::Load("Sounds/bad"));
    Debug::SetSink({});
    EXPECT_EQ(errors, 1);
}

TEST_F(AudioTest, ASoundPlayedBeforeItsSamplesAreMadeStartsWhenTheyAre) {
    std::vector<std::string> started;
    // Replaces the backend set up by the fixture, so that starts can be observed.
    AudioSystem::Ensure().Reopen(std::make_unique<RecordingBackend>(started));
    WriteAsset("Sounds/tune.json", kChord);
    WriteAsset("Sounds/late.json", kChord);
    AudioClip::HoldSynthesis(true);
    AudioSource* music = Source(AudioClip::Load("Sounds/tune"));
    music->SetLoop(true);
    music->Play();
    music->PlayOneShot(AudioClip::Load("Sounds/late"));
    // Playing as far as the game can tell, silent until the samples come.
    EXPECT_TRUE(music->isPlaying());
    Frames(3);
    EXPECT_TRUE(started.empty());
    // The clock runs on while the source is silent: 3 frames are 0.05 s.
    EXPECT_NEAR(music->time(), 0.05f, 1e-3f);
    // The one-shot is now too late to be heard (past 0.15 s); the tune starts all the same.
    Frames(7);
    // By now 10 frames, or 0.167 s, have passed. The worker makes both clips, and the following
    // frame starts what is still wanted.
    AudioClip::HoldSynthesis(false);
    AudioClip::WaitForAll();
    Frames(1);
    EXPECT_EQ(started, (std::vector<std::string>{"Sounds/tune"}));
    // Once made, a sound starts at once.
    music->PlayOneShot(AudioClip::Load("Sounds/late"));
    // Checked without running a frame, so the start has to happen inside PlayOneShot.
    EXPECT_EQ(started, (std::vector<std::string>{"Sounds/tune", "Sounds/late"}));
    // The recording backend refers to the local `started`, so it is taken out of use before the
    // test ends.
    AudioSystem::Ensure().Reopen(false);
}
