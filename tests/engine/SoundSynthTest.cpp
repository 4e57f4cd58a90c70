/*
 * Renders small JSON recipes with SoundSynth and checks the samples: their number, where they are
 * silent, their pitch, loudness, looping and repeatability. Peak reduces a range of samples to its
 * loudest value, which many tests compare with limits. Render throws an AssetError that names the
 * bad field, while RenderFile logs the error and returns no samples, so the file tests use a
 * fixture that gathers logged errors. The last test renders the recipes of the game itself.
 */
#include "engine/SoundSynth.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace fs = std::filesystem;
using engine::SoundSynth;
using nlohmann::json;

namespace {

constexpr int kRate = 8000;

// Covers samples from "from" up to but not including "to", cut at the end of the sound. The value
// is widened to int before abs, so -32768 gives 32768 instead of overflowing. An empty range gives
// 0.
int Peak(const std::vector<std::int16_t>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    int peak = 0;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i)
        peak = std::max(peak, std::abs(int{s[i]}));
    return peak;
}

TEST(SoundSynthTest, LengthIsTheLastNoteWithItsReleaseOrTheGivenLength) {
    const json note = json::parse(
        R"({"voices": [{"freq": "A4", "start": 0.1, "duration": 0.2, "release": 0.1}]})");
    // The note starts at 0.1 s, is held for 0.2 s and fades for 0.1 s: 0.4 s at 8000 samples a
    // second is 3200.
    EXPECT_EQ(SoundSynth::Render(note, kRate).size(), 3200u);

    json fixed = note;
    fixed["length"] = 1.5;
    EXPECT_EQ(SoundSynth::Render(fixed, kRate).size(), 12000u);

    // At 120 beats a minute a beat is 0.5 s. One beat for C4, two for D4 and one for the rest make
    // 2 s, or 16000 samples.
    const json tune = json::parse(R"({"tempo": 120, "tracks": [{"notes": "C4 D4:2 -:1"}]})");
    EXPECT_EQ(SoundSynth::Render(tune, kRate).size(), 16000u);  // four beats: the rest counts
}

TEST(SoundSynthTest, SilentWhereTheEnvelopeIsClosed) {
    const json recipe = json::parse(R"({"length": 0.5, "voices": [
        {"wave": "noise", "start": 0.1, "duration": 0.1, "attack": 0.01, "release": 0.05}]})");
    const auto s = SoundSynth::Render(recipe, kRate);
    ASSERT_EQ(s.size(), 4000u);
    // In samples, the note starts at 800, is held until 1600 and has faded out by 2000. The middle
    // range starts at 850, inside the 80-sample attack, where the level is already above zero.
    EXPECT_EQ(Peak(s, 0, 800), 0);     // before the start
    EXPECT_GT(Peak(s, 850, 1600), 0);  // held
    EXPECT_EQ(Peak(s, 2000), 0);       // after the release
}

TEST(SoundSynthTest, NoteNamesGiveTheirPitch) {
    const struct {
        const char* note;
        double hz;
    } cases[] = {{"A4", 440.0}, {"C5", 523.25}, {"F#4", 369.99}, {"Bb3", 233.08}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        json recipe = {{"voices", {{{"freq", c.note}, {"duration", 1.0}, {"release", 0.0}}}}};
        const auto s = SoundSynth::Render(recipe, 44100);
        // A plain tone changes sign twice a cycle, so half the changes in this one-second sound
        // give its frequency. For A4 that is about 880 changes and 440 Hz.
        int crossings = 0;
        for (std::size_t i = 1; i < s.size(); ++i)
            crossings += (s[i - 1] < 0) != (s[i] < 0);
        EXPECT_NEAR(crossings / 2.0, c.hz, 2.0);
    }
}

TEST(SoundSynthTest, LoudMixesAreScaledDownNotWrapped) {
    json voices = json::array();
    for (int i = 0; i < 8; ++i) {
        voices.push_back({{"wave", "square"}, {"freq", 220}, {"duration", 0.2}, {"gain", 4.0}});
    }
    // Eight equal voices at gain 4 add up far beyond the 16-bit range. A 220 Hz cycle is about
    // 36.4 samples here, so samples 40 to 49 lie in the positive half of the second cycle, where a
    // wrapped sum would show as negative values.
    const auto loud = SoundSynth::Render({{"voices", voices}}, kRate);
    EXPECT_GE(Peak(loud), 32000);
    EXPECT_LE(Peak(loud), 32767);
    // Without wrap-around the first half-cycle of a square stays positive.
    EXPECT_TRUE(
        std::all_of(loud.begin() + 40, loud.begin() + 50, [](std::int16_t v) { return v > 0; }));

    const auto quiet = SoundSynth::Render({{"voices", voices}, {"peak", 0.5}}, kRate);
    // Half of full scale, 32767, is about 16384; the margin of 2 allows for rounding.
    EXPECT_NEAR(Peak(quiet), 16384, 2);
}

TEST(SoundSynthTest, LoopingWrapsTheTailIntoTheStart) {
    json recipe = json::parse(
        R"({"length": 1.0, "voices": [{"freq": 300, "start": 0.8, "duration": 0.4, "release": 0}]})");
    // The note runs from 0.8 s to 1.2 s in a sound of 1 s. Without looping the part past the end
    // is cut, so the first 1600 samples stay silent; with it, that 0.2 s lands there.
    EXPECT_EQ(Peak(SoundSynth::Render(recipe, kRate), 0, 1600), 0);
    recipe["loop"] = true;
    EXPECT_GT(Peak(SoundSynth::Render(recipe, kRate), 0, 1600), 0);
}

TEST(SoundSynthTest, NoiseIsTheSameEveryTime) {
    const json recipe =
        json::parse(R"({"voices": [{"wave": "noise", "duration": 0.1, "lowpass": 2000}]})");
    EXPECT_EQ(SoundSynth::Render(recipe, kRate), SoundSynth::Render(recipe, kRate));
}

TEST(SoundSynthTest, BadRecipesNameTheField) {
    // Each recipe is paired with the field path the error must carry. Indexes count from zero, so
    // a bad second voice after a good first one is "voices[1]".
    const struct {
        const char* recipe;
        const char* field;
    } cases[] = {
        {R"({})", "voices"},
        {R"({"voices": [{"freq": 440}]})", "voices[0].duration"},
        {R"({"voices": [{"freq": 440, "duration": 0.1, "wave": "organ"}]})", "voices[0].wave"},
        {R"({"voices": [{"freq": 440, "duration": 0.1}, {"freq": "H4", "duration": 0.1}]})",
         "voices[1].freq"},
        {R"({"voices": [{"duration": 0.1}]})", "voices[0].freq"},
        {R"({"voices": [{"freq": 440, "duration": 0.1, "gian": 1}]})", "voices[0].gian"},
        {R"({"voices": [{"freq": 440, "duration": -1}]})", "voices[0].duration"},
        {R"({"voices": [{"freq": 440, "duration": 0.1, "partials": [[1]]}]})",
         "voices[0].partials[0]"},
        {R"({"tracks": [{"notes": "C4 X9:1"}]})", "tracks[0].notes"},
        {R"({"tracks": [{"notes": "C4:zero"}]})", "tracks[0].notes"},
        {R"({"tracks": [{"notes": "C 4"}]})", "tracks[0].notes"},
        {R"({"tracks": [{"notes": "C4", "repeat": 1.5}]})", "tracks[0].repeat"},
        {R"({"length": 500, "voices": [{"freq": 440, "duration": 0.1}]})", "length"},
        {R"({"loop": 1, "voices": [{"freq": 440, "duration": 0.1}]})", "loop"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recipe);
        try {
            SoundSynth::Render(json::parse(c.recipe), kRate);
            // Reached when Render did not throw, which means that the bad recipe was taken as
            // good.
            ADD_FAILURE() << "accepted";
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(e.field(), c.field) << e.what();
        }
    }
}

class SoundSynthFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Debug::SetSink([this](engine::LogLevel level, const std::string& m) {
            // Lower levels are dropped, so the tests can count errors without being upset by other
            // messages.
            if (level == engine::LogLevel::Error) errors_.push_back(m);
        });
    }
    void TearDown() override { engine::Debug::SetSink({}); }
    std::vector<std::string> errors_;
};

TEST_F(SoundSynthFileTest, ABadFileLogsTheFileAndField) {
    // The process number keeps test programs running at the same time from sharing the file.
    const fs::path file =
        fs::temp_directory_path() / ("pondlet-recipe-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << R"({"voices": [{"freq": 440, "duration": "long"}]})";
    EXPECT_TRUE(SoundSynth::RenderFile(file, kRate).empty());
    fs::remove(file);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(file.string()), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[0].find("voices[0].duration"), std::string::npos) << errors_[0];

    errors_.clear();
    EXPECT_TRUE(SoundSynth::RenderFile(file, kRate).empty());  // now missing
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(file.string()), std::string::npos) << errors_[0];
}

TEST_F(SoundSynthFileTest, EveryGameSoundRenders) {
    const fs::path sounds = fs::path(PONDLET_SOURCE_ASSETS) / "Sounds";
    int count = 0;
    for (const auto& entry : fs::directory_iterator(sounds)) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++count;
        const auto samples = SoundSynth::RenderFile(entry.path(), 22050);
        EXPECT_FALSE(samples.empty());
        EXPECT_GT(Peak(samples), 1000);
    }
    // An empty folder would skip the loop and pass without testing a sound.
    EXPECT_GT(count, 0);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

}  // namespace
