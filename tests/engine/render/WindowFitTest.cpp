// The portrait picture in a window of any shape: the largest fit, centred between bars.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/SdlWindowBackend.h"

namespace {

// The first pair is the window's size in pixels, the second the picture size expected inside it.
struct FitCase {
    const char* name;
    int outWidth, outHeight;
    int width, height;
};

class WindowFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(WindowFitTest, KeepsThePortraitShape) {
    const FitCase& c = GetParam();
    const SDL_Point fit = engine::SdlWindowBackend::FitPortrait(c.outWidth, c.outHeight, 540, 960);
    EXPECT_EQ(fit.x, c.width);
    EXPECT_EQ(fit.y, c.height);
}

// At 1920x1080 the height limits: 1080 * 540 / 960 = 607.5, cut to 607. At 400x1200 the width
// does: 400 * 960 / 540 = 711.1, cut to 711. A collapsed window still yields 1x1, so neither side
// becomes zero.
INSTANTIATE_TEST_SUITE_P(
    Windows, WindowFitTest,
    ::testing::Values(FitCase{"AsOpened", 540, 960, 540, 960},
                      FitCase{"WideDesktopBarsAtTheSides", 1920, 1080, 607, 1080},
                      FitCase{"TallNarrowBarsAboveAndBelow", 400, 1200, 400, 711},
                      FitCase{"DoubleSize", 1080, 1920, 1080, 1920},
                      FitCase{"Collapsed", 0, 0, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
