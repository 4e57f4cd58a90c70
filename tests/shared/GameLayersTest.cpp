/*
 * Registers layer names from the shipped file or from a temporary JSON file and reads them back
 * through LayerMask and SortingLayer. Those names are shared by the whole process, so the fixture
 * registers the shipped file again after each test. The tests of bad input depend on this, as they
 * expect the shipped names to survive a failed call.
 */
#include "shared/GameLayers.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/Layers.h"
#include "engine/Resources.h"
#include "engine/render/SortingLayer.h"

using engine::LayerMask;
using engine::SortingLayer;

namespace {

class GameLayersTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // The error_code form doesn't throw, which matters for tests that never wrote a file.
        std::error_code ec;
        std::filesystem::remove(file_, ec);
        GameLayers::Register();  // what the test process starts with
    }

    // The stream is a temporary, so the text is flushed and the file closed before the path is
    // returned. A second call replaces the first text.
    std::filesystem::path Write(const std::string& text) {
        std::ofstream(file_) << text;
        return file_;
    }

  private:
    // The process id keeps test processes running at the same time from sharing a file.
    std::filesystem::path file_ = std::filesystem::temp_directory_path() /
                                  ("pondlet-layers-" + std::to_string(::getpid()) + ".json");
};

TEST_F(GameLayersTest, TheShippedFileNamesTheLayersScenesUse) {
    GameLayers::Register();
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
    EXPECT_EQ(LayerMask::NameToLayer("Item"), 8);
    EXPECT_EQ(LayerMask::LayerToName(9), "Border");
    // A mask has one bit for each layer number: 256 + 512 = 768 for layers 8 and 9.
    EXPECT_EQ(LayerMask::GetMask("Item", "Border"), (1u << 8) | (1u << 9));
    EXPECT_EQ(SortingLayer::count(), 8);
    EXPECT_LT(SortingLayer::GetLayerValueFromName("Item3"),
              SortingLayer::GetLayerValueFromName("Water"));
    EXPECT_EQ(SortingLayer::IDToName(SortingLayer::count() - 1), "UI");
}

// Names from the earlier file must not remain: "Item" is no longer known and gives -1. Sorting
// layer ids follow the order of the list, so "Front" is 1 and 7 is unknown.
TEST_F(GameLayersTest, AnotherFileReplacesEveryName) {
    GameLayers::Register(Write(R"({"layers": {"Floor": 3}, "sortingLayers": ["Back", "Front"]})"));
    EXPECT_EQ(LayerMask::NameToLayer("Floor"), 3);
    EXPECT_EQ(LayerMask::NameToLayer("Item"), -1);
    EXPECT_EQ(SortingLayer::NameToID("Front"), 1);
    EXPECT_EQ(SortingLayer::IDToName(7), "Back") << "an unknown id falls back to the first";
}

struct BadCase {
    std::string name;
    std::string text;
    std::string field;
};

class BadLayersTest : public GameLayersTest, public ::testing::WithParamInterface<BadCase> {};

// The field is a dotted path to the wrong value, or empty when the text isn't JSON at all. The
// checks after the catch prove that nothing was registered halfway, even where part of the file
// was valid.
TEST_P(BadLayersTest, IsAnErrorNamingTheFieldAndChangesNothing) {
    const BadCase& c = GetParam();
    try {
        GameLayers::Register(Write(c.text));
        FAIL() << "no error";
    } catch (const engine::AssetError& e) {
        EXPECT_EQ(e.field(), c.field);
        EXPECT_NE(e.file().find("pondlet-layers-"), std::string::npos);
    }
    EXPECT_EQ(LayerMask::NameToLayer("Item"), 8);
    EXPECT_EQ(SortingLayer::count(), 8);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadLayersTest,
    ::testing::Values(
        BadCase{"NotJson", "{", ""},
        BadCase{"NoLayers", R"({"sortingLayers": ["Default"]})", "layers"},
        BadCase{"LayerPastThirtyOne", R"({"layers": {"Far": 32}, "sortingLayers": ["A"]})",
                "layers.Far"},
        // 2^32 + 3 would wrap onto layer 3; 2^64 - 1 onto -1.
        BadCase{"LayerPastAnInt", R"({"layers": {"Far": 4294967299}, "sortingLayers": ["A"]})",
                "layers.Far"},
        BadCase{"LayerPastALong",
                R"({"layers": {"Far": 18446744073709551615}, "sortingLayers": ["A"]})",
                "layers.Far"},
        BadCase{"LayerTwice", R"({"layers": {"A": 3, "B": 3}, "sortingLayers": ["A"]})",
                "layers.B"},
        BadCase{"LayerNotANumber", R"({"layers": {"A": "3"}, "sortingLayers": ["A"]})", "layers.A"},
        BadCase{"NoSortingLayers", R"({"layers": {}, "sortingLayers": []})", "sortingLayers"}),
    [](const auto& info) { return info.param.name; });

// Calls the engine directly, without a file, so its own limits hold for other callers too. Layer
// 32 has no bit in a 32-bit mask, and unknown sorting ids need a first layer to fall back to.
TEST_F(GameLayersTest, TheEngineRefusesLayersItCannotHold) {
    EXPECT_THROW(LayerMask::SetNames({{32, "Far"}}), std::out_of_range);
    EXPECT_THROW(SortingLayer::SetLayers({}), std::invalid_argument);
    EXPECT_EQ(LayerMask::NameToLayer("Item"), 8);
    EXPECT_EQ(SortingLayer::count(), 8);
}

}  // namespace
