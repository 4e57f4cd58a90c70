/*
 * Draws SVG files through SvgRasterizer and checks size, colour, alpha and error reports. The
 * fixture makes a temporary folder named after the process and the test, writes the input there
 * and gathers logged errors. Tests then rasterize either to a given size or to a height that fixes
 * the width, and read single pixels from the returned image. A failed call gives no image and logs
 * an error, so the failure tests check both. The last test draws the sprites of the game.
 */
#include "engine/SvgRasterizer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace fs = std::filesystem;
using engine::ImageRGBA;
using engine::SvgRasterizer;

namespace {

class SvgRasterizerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("pondlet-svg-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        engine::Debug::SetSink([this](engine::LogLevel level, const std::string& m) {
            if (level == engine::LogLevel::Error) errors_.push_back(m);
        });
    }
    void TearDown() override {
        // The sink refers to errors_ in this fixture, so it is replaced before the fixture goes
        // away.
        engine::Debug::SetSink({});
        // With an error code, a failed clean-up does not throw and so does not fail the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path Write(const std::string& name, const std::string& text) {
        fs::path p = dir_ / name;
        std::ofstream(p) << text;
        return p;
    }

    fs::path dir_;
    std::vector<std::string> errors_;
};

// Left half opaque red, right half blue at half opacity, on a 2:1 document.
const char* kHalves =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 10" width="20" height="10">
  <rect x="0" y="0" width="10" height="10" fill="#FF0000"/>
  <rect x="10" y="0" width="10" height="10" fill="#3366CC" fill-opacity="0.5"/>
</svg>)";

TEST_F(SvgRasterizerTest, RendersAtTheRequestedSizeWithStraightAlpha) {
    auto image = SvgRasterizer::Rasterize(Write("halves.svg", kHalves), 40, 20);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 40);
    EXPECT_EQ(image->height, 20);
    ASSERT_EQ(image->pixels.size(), 40u * 20u * 4u);

    // The 20 by 10 document is drawn at twice its size, so pixel (5, 10) is document point (2.5,
    // 5) in the red half and (30, 10) is (15, 5) in the blue one. Both are well away from the edge
    // between them, where colours could mix.
    const std::uint8_t* red = image->At(5, 10);
    EXPECT_EQ((std::vector<int>{red[0], red[1], red[2], red[3]}),
              (std::vector<int>{255, 0, 0, 255}));
    // Half-covered pixels keep their full colour: the premultiplication is undone.
    const std::uint8_t* blue = image->At(30, 10);
    EXPECT_NEAR(blue[0], 0x33, 2);
    EXPECT_NEAR(blue[1], 0x66, 2);
    // Premultiplied by half opacity, 0xCC (204) would be stored as about 102. A value near 204
    // shows that it was divided out again.
    EXPECT_NEAR(blue[2], 0xCC, 2);
    EXPECT_NEAR(blue[3], 128, 2);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(SvgRasterizerTest, RasterizeToHeightKeepsTheAspectRatio) {
    auto image = SvgRasterizer::RasterizeToHeight(Write("halves.svg", kHalves), 50);
    ASSERT_TRUE(image);
    // The document is twice as wide as it is high, so a height of 50 gives a width of 100.
    EXPECT_EQ(image->width, 100);
    EXPECT_EQ(image->height, 50);
}

TEST_F(SvgRasterizerTest, SurvivesAPngRoundTrip) {
    auto image = SvgRasterizer::Rasterize(Write("halves.svg", kHalves), 8, 4);
    ASSERT_TRUE(image);
    const fs::path png = dir_ / "halves.png";
    ASSERT_TRUE(image->SavePng(png));
    auto loaded = ImageRGBA::LoadFile(png);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, 8);
    EXPECT_EQ(loaded->height, 4);
    // PNG is lossless and stores straight alpha, so even the half-clear pixels must come back byte
    // for byte.
    EXPECT_EQ(loaded->pixels, image->pixels);
}

TEST_F(SvgRasterizerTest, BadFilesLogTheFileAndGiveNothing) {
    const struct {
        const char* name;
        const char* text;  // nullptr: the file is not written at all
    } cases[] = {
        {"missing.svg", nullptr},
        {"truncated.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"><rect )"},
        {"not_xml.svg", "this is not a picture"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errors_.clear();
        // A case without text gets just a path, so the rasterizer meets a file that does not
        // exist.
        const fs::path file = c.text ? Write(c.name, c.text) : dir_ / c.name;
        EXPECT_FALSE(SvgRasterizer::Rasterize(file, 16, 16));
        EXPECT_FALSE(SvgRasterizer::RasterizeToHeight(file, 16));
        ASSERT_FALSE(errors_.empty());
        // The file name must appear in the first error, so that whoever reads the log can tell
        // which picture is broken.
        EXPECT_NE(errors_.front().find(c.name), std::string::npos) << errors_.front();
    }
}

TEST_F(SvgRasterizerTest, RejectsANonPositiveSize) {
    const fs::path file = Write("halves.svg", kHalves);
    EXPECT_FALSE(SvgRasterizer::Rasterize(file, 0, 10));
    EXPECT_FALSE(SvgRasterizer::RasterizeToHeight(file, -1));
    // One error for each of the two calls: a zero width and a negative height are both reported,
    // although the file itself is good.
    EXPECT_EQ(errors_.size(), 2u);
}

// Every sprite of the game parses and draws something visible.
TEST_F(SvgRasterizerTest, EverySpriteRenders) {
    const fs::path sprites = fs::path(PONDLET_SOURCE_ASSETS) / "Sprites";
    int count = 0;
    for (const auto& entry : fs::directory_iterator(sprites)) {
        if (entry.path().extension() != ".svg") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++count;
        auto image = SvgRasterizer::RasterizeToHeight(entry.path(), 48);
        ASSERT_TRUE(image);
        EXPECT_GT(image->width, 0);
        bool visible = false;
        // Starts at the alpha byte of the first pixel and moves on four bytes, one pixel, at a
        // time. It stops at the first alpha above 32 of 255, so a sprite with nothing but very
        // faint pixels counts as not visible.
        for (std::size_t i = 3; i < image->pixels.size() && !visible; i += 4) {
            visible = image->pixels[i] > 32;
        }
        EXPECT_TRUE(visible);
    }
    // Guards against an empty folder, for which the loop would check nothing and the test would
    // still pass.
    EXPECT_GT(count, 0);
    EXPECT_TRUE(errors_.empty());
}

}  // namespace
