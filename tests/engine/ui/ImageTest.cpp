#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/render/DrawListBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

namespace {

// Area (in screen pixels²) of everything an item draws, from its triangles.
float Area(const DrawList& l, const DrawItem& it) {
    const DrawVertex* v = l.vertices().data() + it.firstVertex;
    auto tri = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        return std::fabs((v[b].x - v[a].x) * (v[c].y - v[a].y) -
                         (v[c].x - v[a].x) * (v[b].y - v[a].y)) /
               2;
    };
    if (it.kind == DrawKind::Quad) return tri(0, 1, 2) + tri(0, 2, 3);
    float sum = 0;
    const std::uint32_t* idx = l.indices().data() + it.firstIndex;
    for (std::uint32_t i = 0; i + 2 < it.indexCount; i += 3)
        sum += tri(idx[i], idx[i + 1], idx[i + 2]);
    return sum;
}

struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    float amount;
    float share;  ///< of the rectangle's area
    bool clockwise = true;
};

class ImageFillTest : public UiTest, public ::testing::WithParamInterface<FillCase> {};

// A 200x100 reference image is 100x50 screen pixels. Bars fill their share of the length; a
// radial fill sweeps its share of the full turn (so whole quarters cover whole quarters).
TEST_P(ImageFillTest, FillAmountGivesTheAreaDrawn) {
    const FillCase& c = GetParam();
    Image* img = AddImage("Bar", {0, 0}, {200, 100});
    img->SetSprite(
        Sprite::Create(std::make_shared<Texture>(20, 10), Rect(0, 0, 20, 10), {0.5f, 0.5f}));
    img->type = Image::Type::Filled;
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    img->SetFillAmount(c.amount);
    DrawList list;
    DrawListBuilder(list).Build(540, 960);
    if (c.amount == 0) {
        EXPECT_TRUE(list.items().empty());
        return;
    }
    ASSERT_EQ(list.items().size(), 1u);
    EXPECT_NEAR(Area(list, list.items()[0]), 100 * 50 * c.share, 100 * 50 * 0.002f);
}

INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFillTest,
    // A sweep of 18° from an edge's middle covers tan(18°) / 8 of the rectangle.
    ::testing::Values(
        FillCase{"HorizontalQuarter", Image::FillMethod::Horizontal, 0, 0.25f, 0.25f},
        FillCase{"HorizontalFromRight", Image::FillMethod::Horizontal, 1, 0.6f, 0.6f},
        FillCase{"VerticalFromTop", Image::FillMethod::Vertical, 1, 0.3f, 0.3f},
        FillCase{"RadialHalf", Image::FillMethod::Radial360, 0, 0.5f, 0.5f},
        FillCase{"RadialThreeQuarters", Image::FillMethod::Radial360, 2, 0.75f, 0.75f},
        FillCase{"RadialPastTheCorners", Image::FillMethod::Radial360, 2, 0.8f,
                 0.75f + 0.3249197f / 8},
        FillCase{"RadialSliver", Image::FillMethod::Radial360, 1, 0.05f, 0.3249197f / 8},
        FillCase{"RadialCounterClockwiseSliver", Image::FillMethod::Radial360, 3, 0.05f,
                 0.3249197f / 8, false},
        FillCase{"Empty", Image::FillMethod::Horizontal, 0, 0.0f, 0.0f},
        FillCase{"Full", Image::FillMethod::Radial360, 3, 1.0f, 1.0f}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return info.param.name; });

using ImageTest = UiTest;

TEST_F(ImageTest, HorizontalFillFromTheRightKeepsTheRightEndOfThePicture) {
    Image* img = AddImage("Bar", {0, 0}, {200, 100});
    img->SetSprite(
        Sprite::Create(std::make_shared<Texture>(20, 10), Rect(0, 0, 20, 10), {0.5f, 0.5f}));
    img->type = Image::Type::Filled;
    img->fillOrigin = 1;
    img->SetFillAmount(0.25f);
    DrawList list;
    DrawListBuilder(list).Build(540, 960);
    ASSERT_EQ(list.items().size(), 1u);
    const DrawVertex* v = list.vertices().data() + list.items()[0].firstVertex;
    EXPECT_NEAR(v[0].u, 0.75f, 1e-5f);
    EXPECT_NEAR(v[1].u, 1.0f, 1e-5f);
    EXPECT_NEAR(v[0].x, 270 + 25, 1e-3f);
}

}  // namespace

namespace {

using TextScaleTest = UiTest;

// A text under a half-scaled parent covers half as much of the screen and is rasterised at that
// size, not at the canvas's: its pixels map one to one whatever lies between it and the canvas.
TEST_F(TextScaleTest, ATextUnderAScaledParentIsRasterisedAtTheSizeItCovers) {
    auto addText = [this](const char* name, GameObject* parent) {
        GameObject* g = GameObject::Create(name, parent ? parent : canvasObject);
        g->AddComponent<RectTransform>()->SetSizeDelta({400, 120});
        auto* t = g->AddComponent<Text>();
        t->SetText("160");
        t->fontSize = 64;
        return t;
    };
    GameObject* half = GameObject::Create("Half", canvasObject);
    half->AddComponent<RectTransform>();
    half->transform().SetLocalScale({0.5f, 0.5f, 1});
    addText("Direct", nullptr);
    addText("Scaled", half);
    DrawList list;
    DrawListBuilder(list).Build(540, 960);
    std::vector<const DrawItem*> texts;
    for (const DrawItem& it : list.items())
        if (it.text) texts.push_back(&it);
    ASSERT_EQ(texts.size(), 2u);
    auto width = [&list](const DrawItem* it) {
        const DrawVertex* v = list.vertices().data() + it->firstVertex;
        return v[1].x - v[0].x;
    };
    const DrawItem* big = width(texts[0]) > width(texts[1]) ? texts[0] : texts[1];
    const DrawItem* small = big == texts[0] ? texts[1] : texts[0];
    EXPECT_NEAR(width(small), width(big) / 2, 2.0f);
    EXPECT_NEAR(small->text->size().x, width(small), 2.0f);
    EXPECT_NEAR(big->text->size().x, width(big), 2.0f);
}

// A text growing from half size to full, as a popup does, is rasterised at a few scale steps and
// then drawn from those rasters: the cache does not gain a text per frame of the animation.
TEST_F(TextScaleTest, AGrowingTextReusesAFewRasters) {
    TextCache::Clear();
    GameObject* popup = GameObject::Create("Popup", canvasObject);
    popup->AddComponent<RectTransform>();
    GameObject* g = GameObject::Create("Score", popup);
    g->AddComponent<RectTransform>()->SetSizeDelta({400, 120});
    auto* t = g->AddComponent<Text>();
    t->SetText("+90");
    t->fontSize = 64;
    std::set<const TextImage*> rasters;
    for (int frame = 0; frame <= 60; ++frame) {
        const float s = 0.5f + 0.5f * static_cast<float>(frame) / 60.0f;
        popup->transform().SetLocalScale({s, s, 1});
        DrawList list;
        DrawListBuilder(list).Build(540, 960);
        for (const DrawItem& it : list.items())
            if (it.text) rasters.insert(it.text);
    }
    // Eight steps to the octave, both ends included.
    EXPECT_LE(rasters.size(), 9u);
    EXPECT_GE(rasters.size(), 8u);
    TextCache::Clear();
}

}  // namespace
