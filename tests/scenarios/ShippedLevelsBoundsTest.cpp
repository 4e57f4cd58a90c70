// Every shipped level keeps its play inside its walls: new balls drop in between the walls, and
// every ball and piece laid in the scene starts inside the board. A ball dropped outside falls
// for ever, and a board that never rests holds back the hints and the reshuffle.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/IColorableComponent.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "session/GeneratorItems.h"
#include "session/LevelSettings.h"
#include "support/LevelTest.h"

using namespace engine;

namespace {

// Even-odd test: counts the edges crossed by a ray from p to the right, an odd number meaning
// inside. `j` trails `i` and starts at the last point, which closes the outline. The y comparison
// comes first: it skips level edges, so the division is never by zero, and counts a shared corner
// once. In the square (0,0) to (4,4), the point (1,2) crosses only the edge x = 4 and is inside;
// (5,2) crosses none.
bool Inside(Vector2 p, const std::vector<Vector2>& polygon) {
    bool in = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vector2 a = polygon[i], b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            in = !in;
    }
    return in;
}

// Counts up from level1 and stops at the first missing file, so levels after a gap in the
// numbering are not tested.
std::vector<int> ShippedLevels() {
    std::vector<int> levels;
    for (int n = 1;; ++n) {
        auto file = Application::assetsPath() / "Levels" / ("level" + std::to_string(n) + ".json");
        if (!std::filesystem::exists(file)) break;
        levels.push_back(n);
    }
    return levels;
}

class ShippedLevelBounds : public LevelTest, public testing::WithParamInterface<int> {};

TEST_P(ShippedLevelBounds, BallsDropInAndStartInsideTheWalls) {
    ASSERT_NE(LoadLevel("level" + std::to_string(GetParam())), nullptr);
    LevelSettings* board = LevelSettings::Instance;
    ASSERT_NE(board, nullptr);
    const std::vector<Vector2> outline = board->OutlinePoints();
    // Fewer than three points enclose nothing, and each position would then be reported as
    // outside.
    ASSERT_GE(outline.size(), 3u);

    auto generators = GameObject::FindObjectsOfType<GeneratorItems>();
    // With no generator the loop below would check nothing and pass.
    ASSERT_FALSE(generators.empty());
    for (GeneratorItems* g : generators) {
        const float y = g->transform().position().y;
        // Nine evenly spaced drop points, both ends included: limits of -2 and 2 give -2, -1.5 and
        // so on up to 2. The height comes from the generator, while the limits are used as world x
        // directly.
        for (int i = 0; i <= 8; ++i) {
            const float x = g->x_limit[0] + (g->x_limit[1] - g->x_limit[0]) * i / 8.0f;
            EXPECT_TRUE(Inside({x, y}, outline)) << g->gameObject()->name() << " drops a ball at ("
                                                 << x << ", " << y << ") outside the board";
        }
    }
    for (auto* body : GameObject::FindObjectsOfType<Rigidbody2D>()) {
        // Bodies without a colour component are not balls or pieces of play, so they may lie
        // outside the outline.
        if (!body->GetComponent<IColorableComponent>()) continue;
        const Vector2 p = body->transform().position();
        EXPECT_TRUE(Inside(p, outline)) << body->gameObject()->name() << " starts at (" << p.x
                                        << ", " << p.y << ") outside the board";
    }
}

// The list is built while the tests are registered, before any fixture is set up, so finding the
// level files must not depend on SetUp.
INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevelBounds, testing::ValuesIn(ShippedLevels()),
                         [](const testing::TestParamInfo<int>& i) {
                             return "level" + std::to_string(i.param);
                         });

}  // namespace
