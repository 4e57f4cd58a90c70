#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// A 540x960 view of 10 x 17.8 world units around the origin, with one-unit square sprites.
class DrawListTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* g = GameObject::Create("Main Camera");
        g->SetTag("MainCamera");
        camera = g->AddComponent<Camera>();
        camera->orthographicSize = 960.0f / 108.0f;  // 54 px per unit
        square =
            Sprite::Create(std::make_shared<Texture>(54, 54), Rect(0, 0, 54, 54), {0.5f, 0.5f}, 54);
    }

    SpriteRenderer* Add(const char* name, const char* layer, int order, Vector2 at = {}) {
        GameObject* g = GameObject::Create(name);
        g->transform().SetPosition(at);
        auto* r = g->AddComponent<SpriteRenderer>();
        r->SetSprite(square);
        r->SetSortingLayerName(layer);
        r->SetSortingOrder(order);
        return r;
    }

    const DrawList& Build() {
        builder.Build(540, 960);
        return list;
    }

    std::vector<std::string> DrawnNames() {
        std::vector<std::string> names;
        for (const DrawItem& it : Build().items())
            names.push_back(static_cast<const Component*>(it.source)->gameObject()->name());
        return names;
    }

    // Screen-space bounds of everything an item draws.
    static Rect ItemBounds(const DrawList& l, const DrawItem& it) {
        const DrawVertex* v = l.vertices().data() + it.firstVertex;
        float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
        for (std::uint32_t i = 0; i < it.vertexCount; ++i) {
            x0 = std::min(x0, v[i].x);
            x1 = std::max(x1, v[i].x);
            y0 = std::min(y0, v[i].y);
            y1 = std::max(y1, v[i].y);
        }
        return Rect::MinMax(x0, y0, x1, y1);
    }

    Camera* camera = nullptr;
    std::shared_ptr<Sprite> square;
    DrawList list;
    DrawListBuilder builder{list};
};

TEST_F(DrawListTest, AnUprightSpriteKeepsItsPlaceAndSizeButNotItsObjectsTurn) {
    // A ball turned 30 degrees under a parent turned 15 more, scaled 1.5 and moved: the shading
    // (upright) stays square to the screen, its marking (not upright) turns with the ball.
    GameObject* ball = GameObject::Create("ball");
    ball->transform().SetPosition(Vector2{1, 2});
    ball->transform().SetRotation(15);
    ball->transform().SetLocalScale({1.5f, 1.5f, 1});
    GameObject* shading = GameObject::Create("shading");
    shading->transform().SetParent(&ball->transform(), false);
    shading->transform().SetLocalRotation(30);
    auto* upright = shading->AddComponent<SpriteRenderer>();
    upright->SetSprite(square);
    upright->SetUpright(true);
    GameObject* marking = GameObject::Create("marking");
    marking->transform().SetParent(&shading->transform(), false);
    marking->AddComponent<SpriteRenderer>()->SetSprite(square);
    const DrawList& l = Build();
    ASSERT_EQ(l.items().size(), 2u);
    for (const DrawItem& it : l.items()) {
        const DrawVertex* v = l.vertices().data() + it.firstVertex;
        const bool isUpright = it.source == upright;
        // Top edge: level when upright, turned 45 degrees otherwise; 1.5 units of 54 px long.
        const float dx = v[1].x - v[0].x, dy = v[1].y - v[0].y;
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 1.5f * 54, 0.01f);
        EXPECT_NEAR(std::atan2(-dy, dx) * Mathf::Rad2Deg, isUpright ? 0.0f : 45.0f, 0.01f);
        // Centred on the ball: (1, 2) units from the middle of the view, y up.
        EXPECT_NEAR((v[0].x + v[2].x) / 2, 270 + 54, 0.01f);
        EXPECT_NEAR((v[0].y + v[2].y) / 2, 480 - 108, 0.01f);
    }
    // Its bounds are those of the turned square (what is in view does not change with the look).
    EXPECT_NEAR(upright->bounds().size.x, 1.5f * std::sqrt(2.0f), 1e-4f);
    // A mirrored object draws its upright sprite mirrored.
    ball->transform().SetLocalScale({-1.5f, 1.5f, 1});
    const DrawList& m = Build();
    for (const DrawItem& it : m.items()) {
        if (it.source != upright) continue;
        const DrawVertex* v = m.vertices().data() + it.firstVertex;
        EXPECT_NEAR(v[1].x - v[0].x, -1.5f * 54, 0.01f);
        EXPECT_NEAR(v[1].y - v[0].y, 0, 0.01f);
    }
}

TEST_F(DrawListTest, SortedByLayerThenOrderThenSubmission) {
    Add("item2", "Item2", 0);
    Add("defaultHigh", "Default", 5);
    Add("item2Low", "Item2", -1);
    Add("ui", "UI", -100);
    Add("defaultHighLater", "Default", 5);
    Add("water", "Water", 0);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"defaultHigh", "defaultHighLater", "item2Low",
                                                      "item2", "water", "ui"}));
}

TEST_F(DrawListTest, ChangingTheSortingLayerReordersTheNextFrame) {
    Add("a", "Item1", 0);
    SpriteRenderer* b = Add("b", "Item2", 0);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"a", "b"}));
    b->SetSortingLayerName("Default");
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"b", "a"}));
}

TEST_F(DrawListTest, SpriteLandsWhereTheCameraMapsIt) {
    Add("centre", "Default", 0, {1, 2});
    const DrawList& l = Build();
    ASSERT_EQ(l.items().size(), 1u);
    const Rect r = ItemBounds(l, l.items()[0]);
    // One unit right and two up of the centre, 54 px per unit, y down on screen.
    EXPECT_NEAR(r.center().x, 270 + 54, 0.01f);
    EXPECT_NEAR(r.center().y, 480 - 108, 0.01f);
    EXPECT_NEAR(r.width, 54, 0.01f);
}

TEST_F(DrawListTest, OutOfViewRenderersAreSkippedAndNotVisible) {
    SpriteRenderer* near = Add("near", "Default", 0, {0, 0});
    SpriteRenderer* far = Add("far", "Default", 0, {0, 40});
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"near"}));
    EXPECT_TRUE(near->isVisible());
    EXPECT_FALSE(far->isVisible());
}

// The mask is a square of two units around the origin, made of two triangles.
class MaskedDrawTest : public DrawListTest {
  protected:
    void SetUp() override {
        DrawListTest::SetUp();
        GameObject* m = GameObject::Create("mask");
        m->AddComponent<SpriteMask>()->SetPolygon({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}},
                                                  {0, 1, 2, 0, 2, 3});
    }
};

TEST_F(MaskedDrawTest, MaskedSpriteOutsideThePolygonIsClippedAway) {
    Add("outside", "Water", 0, {3, 0})
        ->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    Add("unmasked", "Water", 0, {3, 0});
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"unmasked"}));
}

TEST_F(MaskedDrawTest, PartlyInsideSpriteKeepsOnlyThePartInside) {
    // Centred on the mask's right edge: the left half stays.
    Add("edge", "Water", 0, {1, 0})->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    const DrawList& l = Build();
    ASSERT_EQ(l.items().size(), 1u);
    const DrawItem& it = l.items()[0];
    EXPECT_EQ(it.kind, DrawKind::Mesh);
    const Rect r = ItemBounds(l, it);
    EXPECT_NEAR(r.xMin(), 270 + 27, 0.01f);
    EXPECT_NEAR(r.xMax(), 270 + 54, 0.01f);
    EXPECT_NEAR(r.height, 54, 0.01f);
    // Texture coordinates follow the cut: the kept half is the left half of the picture.
    const DrawVertex* v = l.vertices().data() + it.firstVertex;
    for (std::uint32_t i = 0; i < it.vertexCount; ++i)
        EXPECT_LE(v[i].u, 0.5f + 1e-4f);
}

TEST_F(MaskedDrawTest, DisabledMaskHidesMaskedSprites) {
    Add("inside", "Water", 0, {0, 0})->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"inside"}));
    GameObject::FindByName("mask")->SetActive(false);
    EXPECT_TRUE(DrawnNames().empty());
}

}  // namespace
