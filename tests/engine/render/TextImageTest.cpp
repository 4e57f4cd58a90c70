#include "engine/render/TextImage.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>

#include "AllocationCounter.h"
#include "engine/SceneManager.h"
#include "engine/render/Font.h"
#include "engine/render/TextCache.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

TextStyle Style(const std::string& text, int size = 32, int outline = 0, int wrap = 0) {
    TextStyle s;
    s.text = text;
    s.pixelSize = size;
    s.outlinePixels = outline;
    s.wrapWidth = wrap;
    return s;
}

TEST(TextImageTest, MeasuresWithoutADisplay) {
    ASSERT_TRUE(Font::available()) << "DejaVu Sans Bold should be installed (fonts-dejavu-core)";
    const Vector2 one = TextImage(Style("8")).size();
    const Vector2 three = TextImage(Style("888")).size();
    EXPECT_GT(one.x, 0);
    EXPECT_NEAR(three.x, 3 * one.x, 2.0f);
    EXPECT_NEAR(one.y, three.y, 0.01f);
    // A line is a little taller than the pixel size; twice the size is about twice as big.
    EXPECT_GE(one.y, 32);
    EXPECT_LE(one.y, 48);
    EXPECT_NEAR(TextImage(Style("888", 64)).size().x, 2 * three.x, 4.0f);
}

TEST(TextImageTest, OutlineGrowsTheBlockOnEverySide) {
    const Vector2 plain = TextImage(Style("Score")).size();
    const Vector2 outlined = TextImage(Style("Score", 32, 3)).size();
    EXPECT_NEAR(outlined.x, plain.x + 6, 1.0f);
    EXPECT_NEAR(outlined.y, plain.y + 6, 1.0f);
}

TEST(TextImageTest, WrapsWordsAtTheWidthAndKeepsExplicitBreaks) {
    const float wide = TextImage(Style("Tap three balls")).size().x;
    TextImage wrapped(Style("Tap three balls", 32, 0, static_cast<int>(wide * 0.7f)));
    EXPECT_EQ(wrapped.lines(), (std::vector<std::string>{"Tap three", "balls"}));
    EXPECT_LE(wrapped.size().x, wide * 0.7f + 1);
    EXPECT_EQ(TextImage(Style("a\n\nb")).lines().size(), 3u);
    EXPECT_EQ(TextImage(Style("")).size().x, 0);
}

TEST(TextImageTest, RasterisedPixelsMatchTheMeasuredSize) {
    TextImage img(Style("Pondlet", 40, 2));
    const Texture* t = img.texture();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), static_cast<int>(img.size().x));
    EXPECT_EQ(t->height(), static_cast<int>(img.size().y));
    int covered = 0;
    for (size_t i = 3; i < t->image().pixels.size(); i += 4)
        covered += t->image().pixels[i] > 128;
    EXPECT_GT(covered, 100);
}

TEST(TextImageTest, CacheSharesEqualStylesAndDropsUnusedOnesPastItsCap) {
    TextCache::Clear();
    TextCache::SetCapacity(2);
    auto held = TextCache::Get(Style("held"));
    EXPECT_EQ(TextCache::Get(Style("held")), held);
    for (int i = 0; i < 5; ++i) {
        std::string text = "n";  // appended: GCC 12 warns falsely (-Wrestrict) on "n" + ...
        text += std::to_string(i);
        TextCache::Get(Style(text));
    }
    EXPECT_EQ(TextCache::size(), 3u);  // two unused ones plus the one still held
    EXPECT_EQ(TextCache::Get(Style("held")), held);
    TextCache::SetCapacity(256);
    TextCache::Clear();
}

TEST(TextImageTest, FacesStayFewWhateverTheSizesAskedFor) {
    Font::CloseAll();
    const std::size_t opened = Font::facesOpened();
    // A popup growing through forty sizes, filled and outlined.
    for (int size = 20; size < 60; ++size) {
        ASSERT_NE(Font::Get(size), nullptr);
        ASSERT_NE(Font::Get(size, 2), nullptr);
        EXPECT_LE(Font::openFaces(), Font::kDefaultFaceCapacity);
    }
    EXPECT_EQ(Font::facesOpened() - opened, 80u);
    // The sizes in use are served without opening again, and measure as before (once the
    // glyphs' advances are known: they are learnt from the largest face, opened once for it).
    Font::MeasureLine("Score", 20);
    const std::size_t before = Font::facesOpened();
    const Vector2 line = Font::MeasureLine("Score", 59);
    EXPECT_EQ(Font::facesOpened(), before);
    Font::CloseAll();
    EXPECT_EQ(Font::openFaces(), 0u);
    EXPECT_EQ(Font::MeasureLine("Score", 59).x, line.x);
    // A text rasterised after its faces were closed looks the same.
    TextImage a(Style("Pondlet", 40, 2));
    const std::vector<std::uint8_t> first = a.texture()->image().pixels;
    Font::CloseAll();
    TextImage b(Style("Pondlet", 40, 2));
    EXPECT_EQ(b.texture()->image().pixels, first);
}

TEST(TextImageTest, UnusedTextsKeepAtMostTheirByteCapOfPixels) {
    TextCache::Clear();
    auto held = TextCache::Get(Style("held", 64));
    ASSERT_NE(held->texture(), nullptr);
    const std::size_t one = held->rasterBytes();
    EXPECT_GT(one, 0u);
    TextCache::SetByteCapacity(3 * one);
    for (int i = 0; i < 10; ++i) {
        std::string text = "held";
        text.back() = static_cast<char>('A' + i);  // as wide as "held" or about
        TextCache::Get(Style(text, 64))->texture();
    }
    // The held one stays whatever its bytes; the unused ones fit the cap (one more may have come
    // in since the last eviction).
    EXPECT_LE(TextCache::rasterBytes(), one + 5 * one);
    EXPECT_EQ(TextCache::Get(Style("held", 64)), held);
    // A scene loaded lets the unused ones go.
    SceneManager::sceneLoaded().Invoke("next");
    EXPECT_EQ(TextCache::size(), 1u);
    TextCache::Get(Style("unused"));
    TextCache::TrimUnused();
    EXPECT_EQ(TextCache::size(), 1u);
    TextCache::SetByteCapacity(TextCache::kDefaultByteCapacity);
    TextCache::Clear();
}

struct Line {
    const char* name;
    const char* text;
};

// Lines of ASCII are measured from each face's glyph table; they must come out exactly as wide as
// the font library lays them out, at every size, or centred texts would shift.
TEST(TextImageTest, GlyphTablesMeasureLinesAsTheFontLibraryDoes) {
    static constexpr Line kLines[] = {
        {"digits", "0123456789"},           {"popup", "+1250"},
        {"label", "Score: 12345"},          {"capitals that kern", "AVATAR To WAVY"},
        {"punctuation", "Well done! (x3)"}, {"spaces kept", "  two  spaces "},
        {"narrow and wide", "iiiWWWlll"},   {"one glyph", "j"},
    };
    for (int size = 6; size <= 160; size += 7) {
        // The first lines at a size are measured by the library; the table is learnt after.
        for (const Line& line : kLines)
            Font::MeasureLine(line.text, size);
        for (const Line& line : kLines) {
            int w = 0, h = 0;
            ASSERT_EQ(TTF_SizeUTF8(Font::Get(size), line.text, &w, &h), 0);
            EXPECT_EQ(Font::MeasureLine(line.text, size).x, static_cast<float>(w))
                << line.name << " at " << size << " px";
        }
    }
}

// A size prepared ahead measures its lines without opening a face or allocating, and exactly as
// the font library lays them out: whole for any printable line, or for numbers only.
TEST(TextImageTest, PreparedSizesMeasureWithoutAllocating) {
    if (!bench::AllocationCounter::available())
        GTEST_SKIP() << "this build does not count allocations; the release build checks them";
    Font::CloseAll();
    Font::Prepare(37);
    Font::Prepare(53, Font::kNumerals);
    static constexpr struct {
        const char* name;
        const char* text;
        int size;
    } kCases[] = {{"praise", "Fantastic!", 37},
                  {"every printable glyph", "~Q{j}@#&_|", 37},
                  {"score", "+12,345", 53},
                  {"timer", "1:05", 53}};
    const std::size_t opened = Font::facesOpened();
    const std::uint64_t before = bench::AllocationCounter::count();
    float widths[std::size(kCases)] = {};
    for (std::size_t i = 0; i < std::size(kCases); ++i)
        widths[i] = Font::MeasureLine(kCases[i].text, kCases[i].size).x;
    EXPECT_EQ(bench::AllocationCounter::count() - before, 0u);
    EXPECT_EQ(Font::facesOpened(), opened);
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        int w = 0, h = 0;
        ASSERT_EQ(TTF_SizeUTF8(Font::Get(kCases[i].size), kCases[i].text, &w, &h), 0);
        EXPECT_EQ(widths[i], static_cast<float>(w)) << kCases[i].name;
    }
}

TEST(TextImageTest, ALaidOutAgainTextIsAsOneMadeFresh) {
    TextImage reused(Style("Tap three balls to pop them", 40, 2, 200));
    ASSERT_NE(reused.texture(), nullptr);
    for (const TextStyle& st : {Style("a\n\nb"), Style("+120", 57, 3), Style(""),
                                Style("  Tap  three balls ", 32, 0, 90)}) {
        reused.Reset(st);
        const TextImage fresh(st);
        EXPECT_EQ(reused.style(), st);
        EXPECT_EQ(reused.lines(), fresh.lines()) << st.text;
        EXPECT_EQ(reused.size(), fresh.size()) << st.text;
        EXPECT_EQ(reused.rasterBytes(), 0u) << "the old pixels went";
    }
}

// Scores never shown before, at sizes already used, once the cache has let some texts go: laid
// out in recycled entries from the glyph tables, they allocate nothing.
TEST(TextImageTest, NewScoresOfKnownGlyphsAllocateNothing) {
    if (!bench::AllocationCounter::available())
        GTEST_SKIP() << "this build does not count allocations; the release build checks them";
    TextCache::Clear();
    TextCache::SetCapacity(8);
    TextStyle st = Style("", 48, 3);
    auto show = [&st](int score, int size) {
        st.text = std::to_string(score);  // within the short-string buffer
        st.pixelSize = size;
        return TextCache::Get(st)->size().x;
    };
    for (int score = 0; score < 100; ++score)
        show(score * 10, 40 + score % 4);
    const std::uint64_t before = bench::AllocationCounter::count();
    float width = 0;
    for (int score = 100; score < 200; ++score)
        width += show(score * 10, 40 + score % 4);
    EXPECT_EQ(bench::AllocationCounter::count() - before, 0u);
    EXPECT_GT(width, 0);
    TextCache::SetCapacity(TextCache::kDefaultCapacity);
    TextCache::Clear();
}

}  // namespace
