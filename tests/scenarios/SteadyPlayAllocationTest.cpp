// A shipped level at rest in play allocates nothing per frame: its queries reuse their buffers and
// its pools and caches are warm. Counted at malloc, on this thread, after a warm-up long enough
// for the board to settle and the hint to have been looked for and shown once; a level that
// teaches a piece first has its tutorial page closed, as a player would.
// And a stretch of play in which specials fire allocates nothing either, once played before: on
// the specials' board, chains dragged with an injected finger set off a row stripe that fires a
// column stripe that fires a spiral bomb, then a star whose lines fire a cross and a multicolor.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AllocationCounter.h"
#include "engine/SceneManager.h"
#include "scenarios/SpecialsBoard.h"
#include "session/LevelManager.h"
#include "specials/Striped.h"
#include "support/EngineTest.h"
#include "support/PlayerTaps.h"
#include "support/RowName.h"
#include "utility/Accessibility.h"

using namespace engine;

namespace {

struct RestingLevel {
    const char* name;
    int number;
};

class SteadyPlayAllocation : public EngineTest, public testing::WithParamInterface<RestingLevel> {};

TEST_P(SteadyPlayAllocation, AFrameOfPlayAllocatesNothing) {
    if (!bench::AllocationCounter::available())
        GTEST_SKIP() << "this build does not count allocations; the release build checks them";
    SceneManager::LoadSceneNow("level" + std::to_string(GetParam().number));
    ASSERT_TRUE(support::PlayPastTutorial(1800));
    Frames(1800);
    ASSERT_NE(LevelManager::Instance, nullptr);
    ASSERT_EQ(LevelManager::Instance->gameStatus(), GameState::Playing);
    const std::uint64_t before = bench::AllocationCounter::count();
    Frames(300);
    EXPECT_EQ(bench::AllocationCounter::count() - before, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    ShippedLevels, SteadyPlayAllocation,
    testing::Values(RestingLevel{"FreeDiamonds", 1}, RestingLevel{"Shelves", 2},
                    RestingLevel{"BigBox", 3}, RestingLevel{"Trapdoor", 4},
                    RestingLevel{"KeysAndLocks", 5}, RestingLevel{"TallBoard", 6},
                    RestingLevel{"TwoLayerWires", 7}, RestingLevel{"Pond", 8},
                    RestingLevel{"UpsideDown", 9}, RestingLevel{"Chambers", 10}),
    RowName());

class BlastAllocation : public SpecialsBoard {
  protected:
    struct Piece {
        const char* tag;
        int col, row;
        std::optional<StripeKind> kind;
    };

    /// One stretch of play from a fresh board: two chains, each ending on a special, and the
    /// blasts they set off, played out. The board starts each time as the first: the same balls
    /// from the pools, the same score and moves, so that the same texts are shown.
    void Round() {
        LevelManager::Score = 0;
        lm->SetLimit(30);
        static constexpr Piece kPieces[] = {
            {"striped", 3, 3, StripeKind::Row},   {"striped", 5, 3, StripeKind::Column},
            {"spiral_bomb", 5, 5, std::nullopt},  {"striped", 1, 5, StripeKind::Star},
            {"striped", 4, 2, StripeKind::Cross}, {"multicolor", 1, 1, std::nullopt}};
        for (const Piece& p : kPieces) {
            engine::GameObject* g = Place(p.tag, Cell(p.col, p.row));
            if (p.kind) g->GetComponent<Striped>()->SetType(*p.kind);
            board_[p.col][p.row] = g;
        }
        // Rows of one colour, so the board always has a chain left and is never reshuffled.
        for (int c = 0; c < kCols; ++c)
            for (int r = 0; r < kRows; ++r)
                if (!board_[c][r]) {
                    board_[c][r] = Place("Item", Cell(c, r));
                    board_[c][r]->GetComponent<IColorableComponent>()->SetColor(r % 3);
                }
        Frames(2);
        const int before = fired;
        Fire(rowChain_, 2.5f);   // row 3 fires the column stripe on it, whose column the spiral
        Fire(starChain_, 4.0f);  // the star: its diagonal fires the cross, its column the bomb
        EXPECT_EQ(fired - before, 6) << "every special fired once";
        for (auto& column : board_)
            for (engine::GameObject*& g : column) {
                if (g->activeSelf()) g->SetActive(false);
                g = nullptr;
            }
        Frames(2);
    }

    /// Drags the chain, then lets go and plays `seconds` on. Only the frames from the release on
    /// are counted: the blasts and all they set off. (The frames of dragging a chain are those of
    /// every move, the bot's and a player's, and are measured with them.)
    void Fire(const std::vector<std::pair<int, int>>& path, float seconds) {
        using engine::Input;
        Input::InjectTouchBegan(3, Screen(Cell(path.front().first, path.front().second)));
        Frames(1);
        for (auto [c, r] : path) {
            Input::InjectTouchMoved(3, Screen(Cell(c, r)) + engine::Vector2(1, 1));
            Frames(1);
            Input::InjectTouchMoved(3, Screen(Cell(c, r)));
            Frames(1);
        }
        const std::uint64_t start = bench::AllocationCounter::count();
        bench::AllocationCounter::SetTrace(trace_ && counting_);
        Input::InjectTouchEnded(3, Screen(Cell(path.back().first, path.back().second)));
        Seconds(seconds);
        bench::AllocationCounter::SetTrace(false);
        if (counting_) counted_ += bench::AllocationCounter::count() - start;
    }

    void TearDown() override {
        Utility::Accessibility::Reset();
        SpecialsBoard::TearDown();
    }

    bool counting_ = false;
    std::uint64_t counted_ = 0;
    const bool trace_ = std::getenv("PONDLET_BENCH_TRACE") != nullptr;

    engine::GameObject* board_[kCols][kRows] = {};
    const std::vector<std::pair<int, int>> rowChain_ = {{1, 3}, {2, 3}, {3, 3}};
    const std::vector<std::pair<int, int>> starChain_ = {{3, 5}, {2, 5}, {1, 5}};
};

TEST_F(BlastAllocation, BlastFramesAllocateNothingOncePlayedBefore) {
    if (!bench::AllocationCounter::available())
        GTEST_SKIP() << "this build does not count allocations; the release build checks them";
    // Played with reduced motion, which leaves out the score's jolt: the jolt points a random
    // way each time, so the sizes its number is drawn at differ from move to move, and a text at
    // a size never drawn before is laid out afresh, which allocates inside the font library
    // (BM_BlastFrames shows that part as render_allocs_per_frame).
    Utility::Accessibility::SetReducedMotion(true);
    Load();
    // The first rounds fill the pools, the scratch lists and the text cache (the popups are laid
    // out at each size they pass through as they grow and shrink).
    Round();
    Round();
    ASSERT_EQ(lm->gameStatus(), GameState::Playing);
    // PONDLET_BENCH_TRACE=1 prints the call stack of each allocation counted.
    counting_ = true;
    Round();
    EXPECT_EQ(counted_, 0u);
    EXPECT_EQ(lm->gameStatus(), GameState::Playing);
}

}  // namespace
