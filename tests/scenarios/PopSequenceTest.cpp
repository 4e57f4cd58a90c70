// The pop sequence of a released chain, driven by a hand-made chain: the striped bonus, the
// score of 10 n^2, the praise words, the settle wait before OnNextMove, overlapping moves.
#include <gtest/gtest.h>

#include "board/IColorableComponent.h"
#include "board/IDestroyableComponent.h"
#include "board/Item.h"
#include "board/ItemPhysicsManger.h"
#include "board/SelectionManager.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "session/LevelManager.h"
#include "shared/IPoolableComponent.h"
#include "shared/ObjectPooler.h"
#include "support/BallTemplates.h"
#include "support/EngineTest.h"

using namespace engine;
using nlohmann::json;

namespace {

// Template of a pooled ball with the given tag. `extra` lists further component entries, which is
// how the striped prefab gets its StripeProbe while the plain ball gets none.
json Ball(const std::string& tag, json extra = json::array()) {
    return BallTemplate(tag, std::move(extra), true);
}

class PopSequenceTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Write("Prefabs/Ball", Ball("Item"));
        Write("Prefabs/Striped", Ball("striped", json::array({{{"type", "StripeProbe"}}})));
        // 24 plain balls cover the longest chain used here, 12, with room for the loose balls and
        // second rows of the other tests.
        Write(
            "Settings/PoolSettings",
            {{"itemsToPool",
              json::array(
                  {{{"objectToPool", "Prefabs/Ball"}, {"poolName", "Items"}, {"amountToPool", 24}},
                   {{"objectToPool", "Prefabs/Striped"},
                    {"poolName", "Items"},
                    {"amountToPool", 2}}})}});
        Write("Settings/GameSettingsScriptable",
              {{"FailedCost", 0}, {"ExtraFailedMoves", 5}, {"gemsProducts", json::array()}});
        GameObject::Create("Pool")->AddComponent<ObjectPooler>();
        GameObject* session = GameObject::Create("LevelManager");
        lm = session->AddComponent<LevelManager>();
        // The words start hidden, so one that is active after a release was switched on by the pop
        // sequence. Their order in the list is the index that ChainCase::praise refers to.
        for (int i = 0; i < 3; ++i) {
            GameObject* word = GameObject::Create("gratzWord" + std::to_string(i));
            word->SetActive(false);
            lm->gratzWords.emplace_back(word);
        }
        Frames(1);
        lm->SetGameStatus(GameState::Playing);
        // Score is static: points from an earlier test would carry over into the exact comparisons
        // below.
        LevelManager::Score = 0;
        token = LevelManager::OnNextMove.Subscribe([this] { ++nextMoves; });
    }
    void TearDown() override {
        // OnNextMove is static and outlives the fixture, while the handler captures `this`. Left
        // subscribed, it would count into a destroyed object when a later test ends a move.
        LevelManager::OnNextMove.Unsubscribe(token);
        EngineTest::TearDown();
    }
    void Write(const std::string& path, const json& j) { WriteAsset(path + ".json", j.dump()); }

    /// n balls of one colour in a row starting at (x0, y), placed from the pool.
    std::vector<GameObject*> Row(int n, float x0 = -6, float y = 0) {
        std::vector<GameObject*> out;
        for (int i = 0; i < n; ++i) {
            GameObject* g = ObjectPooler::Instance->GetPooledObject("Item");
            // Ball i lands at x0 + 1.05 i, so a row of 12 from -6 ends at x = 5.55.
            g->GetComponent<IPoolableComponent>()->SetupFromPool({x0 + 1.05f * i, y});
            out.push_back(g);
        }
        Frames(1);
        return out;
    }
    /// Hands the chain to the session as a release does, the last ball under the finger.
    void Release(const std::vector<GameObject*>& chain) {
        for (GameObject* g : chain)
            Chain().AddToDestroy(g->GetComponent<IDestroyableComponent>());
        // The chain must not be empty. The ball marked here is also the one where the bonus stripe
        // is expected afterwards, so the order of `chain` matters.
        Chain().SetLastDragged(chain.back()->GetComponent<IColorableComponent>());
        lm->FindMatches();
    }
    DraggedChain& Chain() {
        auto* selection = lm->GetComponent<SelectionManager>();
        EXPECT_NE(selection, nullptr);
        return selection->chain();
    }
    // Counts by the active flag, each true adding 1. Popped balls are pooled objects whose
    // pointers are still read after the pop, so a ball drawn from the pool again would count as
    // active.
    static int Active(const std::vector<GameObject*>& balls) {
        int n = 0;
        for (GameObject* g : balls)
            n += g->activeSelf();
        return n;
    }
    // Leaves on the first pass with whichever stripe the search yields, or null if there is none.
    // Idle stripes in the pool must not turn up in the search, since short chains expect null.
    static StripeProbe* ActiveStripe() {
        for (auto* p : GameObject::FindObjectsOfType<StripeProbe>())
            return p;
        return nullptr;
    }

    LevelManager* lm = nullptr;
    EventToken token = 0;
    int nextMoves = 0;
};

// One chain length and what it must produce. With neither `stripeKind` nor `rowOrColumn` set, no
// stripe may appear; with `rowOrColumn` set, `stripeKind` is not looked at.
struct ChainCase {
    int length;
    int score;
    int praise;                            ///< index of the praise word shown, -1 for none
    std::optional<StripeKind> stripeKind;  ///< kind of the bonus stripe, if any
    bool rowOrColumn = false;              ///< the stripe is a row or a column, either
};

class PopSequenceChainTest : public PopSequenceTest,
                             public ::testing::WithParamInterface<ChainCase> {};

TEST_P(PopSequenceChainTest, PopsScoresPraisesAndLeavesTheBonusStripe) {
    const ChainCase& c = GetParam();
    auto chain = Row(c.length);
    Release(chain);
    // The wait grows by two frames per ball: 36 frames for a chain of 3, 54 for one of 12.
    Frames(30 + 2 * c.length);
    EXPECT_EQ(Active(chain), 0);
    EXPECT_EQ(LevelManager::Score, c.score);
    // With praise -1 the comparison is false for each index, so all the words must stay hidden;
    // otherwise exactly the one at that index shows.
    for (int w = 0; w < 3; ++w)
        EXPECT_EQ(lm->gratzWords[w]->activeSelf(), w == c.praise) << "word " << w;
    StripeProbe* stripe = ActiveStripe();
    if (!c.stripeKind && !c.rowOrColumn) {
        EXPECT_EQ(stripe, nullptr);
    } else {
        // Fatal, because the stripe is dereferenced right below.
        ASSERT_NE(stripe, nullptr);
        EXPECT_EQ(Vector2(stripe->transform().position()),
                  Vector2(chain.back()->transform().position()));
        if (c.rowOrColumn)
            EXPECT_TRUE(stripe->kind == StripeKind::Row || stripe->kind == StripeKind::Column);
        else
            EXPECT_EQ(stripe->kind, c.stripeKind);
    }
    EXPECT_EQ(nextMoves, 1);
    // The end of the move clears the mark that Release set, as no newer chain has replaced it.
    EXPECT_FALSE(lm->lastDraggedItem());
}

// The cases sit around the steps in reward: 5 balls still earn only points, 6 bring the first word
// and a line stripe, 9 a cross, 12 a star. Test names come from the length alone, so two cases of
// one length would clash.
INSTANTIATE_TEST_SUITE_P(Chains, PopSequenceChainTest,
                         ::testing::Values(ChainCase{3, 90, -1, {}}, ChainCase{5, 250, -1, {}},
                                           ChainCase{6, 360, 0, {}, true},
                                           ChainCase{9, 810, 1, StripeKind::Cross},
                                           ChainCase{12, 1440, 2, StripeKind::Star}),
                         [](const auto& info) { return "Of" + std::to_string(info.param.length); });

TEST_F(PopSequenceTest, NextMoveWaitsUntilEveryBallIsSlowerThanOneUnitPerSecond) {
    auto chain = Row(3);
    auto rest = Row(1, -6, 4);
    // Drifting up into open space: nothing slows it down.
    Rigidbody2D* rolling = rest[0]->GetComponent<Rigidbody2D>();
    rolling->SetVelocity({0, 1.5f});
    Release(chain);
    // Far more than the 36 frames in which a chain of 3 finishes on a calm board, so a missing
    // OnNextMove can only be due to the drifting ball.
    Frames(60);
    EXPECT_EQ(Active(chain), 0);
    EXPECT_EQ(nextMoves, 0) << "a ball still rolls at 1.5 units/s";
    // Below the limit of 1, so the pending move must end within the next two frames.
    rolling->SetVelocity({0, 0.8f});
    Frames(2);
    EXPECT_EQ(nextMoves, 1);
}

TEST_F(PopSequenceTest, ABallThatNeverRestsDoesNotStallTheLevel) {
    auto chain = Row(3);
    auto rest = Row(1, -6, 4);
    Rigidbody2D* jitter = rest[0]->GetComponent<Rigidbody2D>();
    Release(chain);
    int frames = 0;
    // The cap of 600 ends the loop if the move never finishes; the checks below then fail instead
    // of the test hanging.
    while (nextMoves == 0 && frames < 600) {
        // The direction flips each frame: the speed stays at 2, above the resting limit, while the
        // steps cancel out and the ball hardly leaves its place.
        jitter->SetVelocity({frames % 2 ? 2.0f : -2.0f, 0});
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(nextMoves, 1);
    EXPECT_LT(frames, 360) << "settled within the bound";
    // The lower bound shows that the sequence really waited for the ball; a calm chain of 3 is
    // done within 36 frames.
    EXPECT_GT(frames, 200) << "but not before it";
}

TEST_F(PopSequenceTest, AChainReleasedWhileThePreviousPopsIsNotLost) {
    auto first = Row(3, -6, 0);
    auto second = Row(4, -6, 3);
    Release(first);
    // Short enough that the first chain is still popping when the second is released.
    Frames(3);
    Release(second);
    // The selection empties its lists right after a release; the sequences have their copies.
    Chain().ClearDestroy();
    Chain().ClearGathered();
    Frames(40);
    EXPECT_EQ(Active(first), 0);
    EXPECT_EQ(Active(second), 0);
    // Each chain is scored by its own length, 10 x 9 + 10 x 16 = 250. Merged into one chain of 7
    // they would give 490.
    EXPECT_EQ(LevelManager::Score, 90 + 160);
    EXPECT_EQ(nextMoves, 2);
}

TEST_F(PopSequenceTest, TheFirstMovesEndLeavesTheNextChainsLastDraggedMark) {
    auto first = Row(3, -6, 0);
    auto dragged = Row(3, -6, 3);
    Release(first);
    // A new chain is being dragged while the first move settles.
    Chain().SetLastDragged(dragged[1]->GetComponent<IColorableComponent>());
    Frames(30);
    EXPECT_EQ(nextMoves, 1);
    // The finished move may clear the mark only while it still names its own last ball. Here it
    // names a ball of the new chain, and clearing it would break the drag in progress.
    EXPECT_EQ(lm->lastDraggedItem().get(), dragged[1]->GetComponent<IColorableComponent>());
}

}  // namespace
