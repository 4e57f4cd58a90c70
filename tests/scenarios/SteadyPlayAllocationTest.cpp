// A shipped level in play allocates nothing per frame, at rest and while the bot plays it: its
// queries reuse their buffers and its pools and caches are warm. Counted at malloc, on this
// thread, after a warm-up long enough for the board to settle and the hint to have been looked
// for and shown once (at rest), or for the bot's first moves (in play); a level that teaches a
// piece first has its tutorial page closed, as a player would.
// And a stretch of play in which specials fire allocates nothing either, once played before: on
// the specials' board, chains dragged with an injected finger set off a row stripe that fires a
// column stripe that fires a spiral bomb, then a star whose lines fire a cross and a multicolor.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "AllocationCounter.h"
#include "GeneratedBoard.h"
#include "app/AutoPlayer.h"
#include "board/FallingAction.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/EventSystem.h"
#include "scenarios/SpecialsBoard.h"
#include "session/LevelManager.h"
#include "specials/Lock.h"
#include "specials/SpecialFired.h"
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

// The bot plays: it looks for a chain, drags it through the touch path a finger takes, lets go,
// the chain pops and the board refills, move after move. Every frame in play counts, the frames
// of the release and the pops included; a row that says `beforeSpecials` counts only until a
// special item first fires (its blast and the end bonus are measured on their own). The render
// pass is not part of these runs, as in the rows above. A row with `boardBalls` plays a
// generated board of that many balls (the benchmark's, from the game's templates) instead of a
// shipped level.
struct BotLevel {
    const char* name;
    int number;
    bool beforeSpecials;
    int boardBalls = 0;
    /// Counts only until a wire or lock is first knocked off the board.
    bool beforeObstaclesFall = false;
    friend void PrintTo(const BotLevel& row, std::ostream* os) { *os << row.name; }
};

class BotPlayAllocation : public EngineTest, public testing::WithParamInterface<BotLevel> {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::ResetForTests();
        Input::ResetForTests();
        InputSystem::Ensure();
        EventSystem::Install();
    }
    void TearDown() override {
        SpecialFired::OnFired.Unsubscribe(firedToken_);
        Engine::Shutdown();
        Input::ResetForTests();
        Physics2D::SetSimulationMode(SimulationMode2D::Update);
        EngineTest::TearDown();
        board_.reset();
    }
    static bool Playing() {
        return LevelManager::Instance && LevelManager::Instance->gameStatus() == GameState::Playing;
    }

    static constexpr int kWarmMoves = 3;     ///< moves the bot makes before counting
    static constexpr int kStripedChain = 6;  ///< a chain this long leaves a striped ball
    static constexpr int kCounted = 400;     ///< frames counted after them
    bool fired_ = false;
    engine::EventToken firedToken_ = 0;
    std::unique_ptr<bench::GeneratedBoard> board_;
};

TEST_P(BotPlayAllocation, AFrameOfTheBotsPlayAllocatesNothing) {
    if (!bench::AllocationCounter::available())
        GTEST_SKIP() << "this build does not count allocations; the release build checks them";
    if (GetParam().boardBalls > 0) {
        board_ = std::make_unique<bench::GeneratedBoard>(GetParam().boardBalls);
        Application::SetAssetsPath(board_->assets());
        Engine::ClearCaches();
    }
    SceneManager::LoadSceneNow("level" + std::to_string(GetParam().number));
    ASSERT_TRUE(support::PlayPastTutorial(1800));
    auto* bot = GameObject::Create("Bot")->AddComponent<AutoPlayer>();
    for (int i = 0; i < 3600 && bot->movesUsed() < kWarmMoves; ++i)
        Frames(1);
    ASSERT_GE(bot->movesUsed(), kWarmMoves) << "the bot never played";
    firedToken_ = SpecialFired::OnFired.Subscribe([this] { fired_ = true; });
    const int movesBefore = bot->movesUsed();
    LevelManager* lm = LevelManager::Instance;
    const int diamonds = lm->TargetDiamonds();
    // The special pieces' own turn: a blast, a striped ball made by a long chain, a diamond
    // flying in.
    auto specialsActed = [&] {
        return fired_ || lm->TargetDiamonds() != diamonds ||
               (bot->movesUsed() > movesBefore && bot->chains().back() >= kStripedChain);
    };
    // A knocked wire or lock is given its falling body as it goes, made then so that the world
    // keeps stepping its bodies in the order it always has.
    auto obstacleFell = [] {
        if (!GameObject::FindObjectsOfType<FallingAction>().empty()) return true;
        for (Lock* lock : GameObject::FindObjectsOfType<Lock>())
            if (lock->GetComponent<Rigidbody2D>()) return true;
        return false;
    };
    auto stopped = [&] {
        return (GetParam().beforeSpecials && specialsActed()) ||
               (GetParam().beforeObstaclesFall && obstacleFell());
    };
    std::uint64_t total = 0;
    int counted = 0, allocating = 0;
    std::ostringstream where;
    // As in the bench: PONDLET_BENCH_TRACE=1 prints the stack of each allocation counted.
    const bool trace = std::getenv("PONDLET_BENCH_TRACE") != nullptr;
    for (int i = 0; i < kCounted; ++i) {
        const bool counts = Playing() && !stopped();
        const std::uint64_t before = bench::AllocationCounter::count();
        bench::AllocationCounter::SetTrace(trace && counts);
        Frames(1);
        bench::AllocationCounter::SetTrace(false);
        const std::uint64_t made = bench::AllocationCounter::count() - before;
        // They began in this frame.
        if (!counts || stopped()) continue;

        ++counted;
        total += made;
        if (made == 0) continue;
        ++allocating;
        where << " frame " << i << ": " << made << ";";
    }
    EXPECT_EQ(total, 0u) << allocating << " of " << counted << " counted frames allocated, "
                         << total << " allocations:" << where.str()
                         << "\nTo see what allocates: PONDLET_BENCH_TRACE=1 pondlet_tests "
                            "--gtest_filter='*BotPlayAllocation*"
                         << GetParam().name
                         << "' 2> stacks.txt prints each allocation's call stack (symbolise the "
                            "addresses with addr2line -f -C -e pondlet_tests)";
    // The window saw play: frames counted and chains dragged, not a board left alone.
    EXPECT_GT(counted, kCounted / 4);
    EXPECT_GT(bot->movesUsed(), movesBefore);
}

// The levels and boards of 100 and of 300 balls, counted through the specials' turn. The
// levels whose wires and locks fall count until the first one is knocked off. Left out: level 4,
// whose trapdoor wires are knocked within the first frames, and level 10, whose opened locks
// fall out of the lists this test can see; a knocked obstacle still builds its falling body.
INSTANTIATE_TEST_SUITE_P(
    ShippedLevels, BotPlayAllocation,
    testing::Values(BotLevel{"FreeDiamonds", 1, false}, BotLevel{"Shelves", 2, false},
                    BotLevel{"BigBox", 3, false}, BotLevel{"KeysAndLocks", 5, false},
                    BotLevel{"TallBoard", 6, false}, BotLevel{"TwoLayerWires", 7, false, 0, true},
                    BotLevel{"Pond", 8, false}, BotLevel{"UpsideDown", 9, false, 0, true},
                    BotLevel{"Board100", 1, false, 100}, BotLevel{"Board300", 1, false, 300}),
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
    /// from the pools and the same moves, and the score at `score`, so that the same texts are
    /// shown when it is the same.
    void Round(int score = 0) {
        LevelManager::Score = score;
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

// The score counter showing values never shown before, in digits it has shown, is laid out in the
// render pass from the font's glyph tables into recycled texts: that allocates nothing either.
TEST_F(BlastAllocation, BlastFramesShowingNewScoresAllocateNothing) {
    if (!bench::AllocationCounter::available())
        GTEST_SKIP() << "this build does not count allocations; the release build checks them";
    Utility::Accessibility::SetReducedMotion(true);
    Load();
    Round();
    Round();
    ASSERT_EQ(lm->gameStatus(), GameState::Playing);
    counting_ = true;
    Round(7);  // every value the counter passes through is shifted by 7 from those seen
    EXPECT_EQ(counted_, 0u);
    EXPECT_EQ(lm->gameStatus(), GameState::Playing);
}

}  // namespace
