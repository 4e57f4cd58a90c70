// The pre-level boosters, headless on level scenes built on the game's own play scene: the ticks
// of the pre-level buttons kept in step with the list of chosen boosters, and each chosen booster
// placed on ordinary balls when the level starts.
#include "boosters/BoostersScenario.h"

using nlohmann::json;
using namespace boosters;

namespace {

// ---- pre-level boosters placed when the level starts ------------------------------------------

struct PlacementCase {
    const char* name;
    std::vector<BoostType> ticked;
    int ordinary;             ///< ordinary coloured balls on the board
    std::vector<int> placed;  ///< flowers, multicolors, spiral bombs made
};

class PreLevelPlacementTest : public BoostersScenario,
                              public ::testing::WithParamInterface<PlacementCase> {
  protected:
    /// Our level whose board holds `ordinary` plain balls, two striped balls and two wild ones.
    void WriteBoard(int ordinary) {
        WriteLevelOnThePlayScene(kLevel, {{"ColorLimit", 4}});
        json items = json::array();
        auto ball = [&items](const char* templ, float x, float y, int color) {
            items.push_back(
                {{"template", templ},
                 {"position", {x, y}},
                 {"components", {{{"type", "IColorableComponent"}, {"color", color}}}}});
        };
        for (int i = 0; i < ordinary; ++i)
            ball("Prefabs/Items/Item", -3.0f + static_cast<float>(i % 6), -3.0f + (i / 6) * 1.05f,
                 i % 4);
        ball("Prefabs/Items/striped", -3.0f, 1.5f, 1);
        ball("Prefabs/Items/striped", -2.0f, 1.5f, 2);
        ball("Prefabs/Items/Item", 0.0f, 1.5f, -1);
        ball("Prefabs/Items/Item", 1.0f, 1.5f, -1);
        const json board = {{"name", "Board"},
                            {"layer", "Border"},
                            {"components",
                             {{{"type", "EdgeCollider2D"},
                               {"points", {{-4, -4}, {4, -4}, {4, 4}, {-4, 4}, {-4, -4}}}},
                              {{"type", "LevelSettings"}}}}};
        WriteAsset("Scenes/level" + std::to_string(kLevel) + ".json",
                   json{{"include", {"Scenes/LevelBase"}},
                        {"objects", {board, {{"name", "Items"}, {"children", items}}}}}
                       .dump());
    }
    static int Active(const char* tag) {
        int n = 0;
        for (GameObject* g : GameObject::FindGameObjectsWithTag(tag))
            n += g->activeInHierarchy();
        return n;
    }
};

TEST_P(PreLevelPlacementTest, EachTickedBoosterTurnsThreeOrdinaryBallsIntoItsSpecial) {
    const PlacementCase& c = GetParam();
    DataManager* r = Records();
    ASSERT_NE(r, nullptr);
    const auto& inv = r->UserInventory;
    const int flowers = inv.FlowerBoosterCounter, colours = inv.MulticolorBoosterCounter,
              spirals = inv.SpiralBoosterCounter;
    for (BoostType t : c.ticked)
        SaveBoost::Add(t);
    WriteBoard(c.ordinary);
    ASSERT_NE(LoadLevel("level" + std::to_string(kLevel)), nullptr);

    EXPECT_EQ(
        (std::vector<int>{Active("flower_item"), Active("multicolor"), Active("spiral_bomb")}),
        c.placed);
    EXPECT_EQ(GameObject::FindObjectsOfType<Striped>().size(), 2u)
        << "a striped ball is no ordinary ball";
    int wild = 0;
    for (Item* item : GameObject::FindObjectsOfType<Item>())
        wild +=
            !item->GetComponent<Striped>() && item->GetComponent<IColorableComponent>()->color < 0;
    EXPECT_EQ(wild, 2) << "nor is a wild one";
    for (const char* tag : {"flower_item", "multicolor", "spiral_bomb"})
        for (GameObject* g : GameObject::FindGameObjectsWithTag(tag)) {
            if (!g->activeInHierarchy()) continue;
            auto* badge = g->GetComponent<BoosterHighlightable>();
            ASSERT_NE(badge, nullptr) << tag;
            EXPECT_TRUE(badge->enabled());
            EXPECT_TRUE(badge->PlusObject && badge->PlusObject->activeSelf()) << "the + badge";
        }
    EXPECT_TRUE(SaveBoost::boostType.empty()) << "emptied once placed";
    auto spent = [&c](BoostType t) {
        return static_cast<int>(std::count(c.ticked.begin(), c.ticked.end(), t));
    };
    EXPECT_EQ(inv.FlowerBoosterCounter, flowers - spent(BoostType::Flower));
    EXPECT_EQ(inv.MulticolorBoosterCounter, colours - spent(BoostType::Multicolor));
    EXPECT_EQ(inv.SpiralBoosterCounter, spirals - spent(BoostType::Spiral));
}

INSTANTIATE_TEST_SUITE_P(
    Boosters, PreLevelPlacementTest,
    ::testing::Values(
        PlacementCase{"TheFlowerAlone", {BoostType::Flower}, 12, {3, 0, 0}},
        PlacementCase{"TheMulticolorAlone", {BoostType::Multicolor}, 12, {0, 3, 0}},
        PlacementCase{"TheSpiralAlone", {BoostType::Spiral}, 12, {0, 0, 3}},
        PlacementCase{"AllThree",
                      {BoostType::Spiral, BoostType::Flower, BoostType::Multicolor},
                      12,
                      {3, 3, 3}},
        // The first ticked takes three; the next finds one ordinary ball left, never a special.
        PlacementCase{
            "FewerBallsThanBoosters", {BoostType::Flower, BoostType::Multicolor}, 4, {3, 1, 0}},
        PlacementCase{"NothingTicked", {}, 12, {0, 0, 0}}),
    RowName());

// ---- the pre-level ticks and the list of chosen boosters ----------------------------------------

/// One step on the pre-level buttons: a press, or the menu closed and opened again.
struct Step {
    enum Kind { Press, Reopen } kind;
    BoostType type = BoostType::None;
};

struct TickCase {
    const char* name;
    std::vector<BoostType> listedBefore;  ///< the list when the menu first opens
    std::vector<Step> steps;
    std::vector<BoostType> listed;  ///< the list afterwards
    std::vector<bool> ticks;        ///< flower, multicolor, spiral
};

class TickAgreementTest : public BoostersScenario,
                          public ::testing::WithParamInterface<TickCase> {};

TEST_P(TickAgreementTest, TheTicksShowTheListAndAKindIsListedOnce) {
    const TickCase& c = GetParam();
    Records();
    for (BoostType t : c.listedBefore)
        SaveBoost::Add(t);
    // A menu with the pre-level row, as the pre-level menu lays it out.
    GameObject* menu = GameObject::Create("Menu");
    menu->SetActive(false);
    GameObject* row = BoosterPanel::BuildPreLevelRow(menu, 0);
    menu->SetActive(true);
    auto button = [row](BoostType t) {
        return row->Find(BoosterPanel::PreLevelButtonName(t))->GetComponent<BoostIcon>();
    };
    for (const Step& s : c.steps) {
        if (s.kind == Step::Press) {
            button(s.type)->ActivateBoost();
        } else {
            menu->SetActive(false);
            menu->SetActive(true);
        }
        Frames(1);
    }
    EXPECT_EQ(SaveBoost::boostType, c.listed);
    std::vector<bool> ticks;
    for (BoostType t : {BoostType::Flower, BoostType::Multicolor, BoostType::Spiral}) {
        BoostIcon* b = button(t);
        ticks.push_back(b->check);
        EXPECT_EQ(b->gameObject()->Find(BoostIcon::kCheck)->activeSelf(), b->check)
            << "the tick mark shows the tick";
    }
    EXPECT_EQ(ticks, c.ticks);
}

const Step Press(BoostType t) {
    return {Step::Press, t};
}
const Step kReopen{Step::Reopen};
constexpr BoostType F = BoostType::Flower, M = BoostType::Multicolor, S = BoostType::Spiral;

INSTANTIATE_TEST_SUITE_P(
    Boosters, TickAgreementTest,
    ::testing::Values(
        TickCase{"OnePress", {}, {Press(F)}, {F}, {true, false, false}},
        TickCase{"PressedTwiceIsTakenOff", {}, {Press(F), Press(F)}, {}, {false, false, false}},
        TickCase{"TheOrderOfTicking", {}, {Press(S), Press(F)}, {S, F}, {true, false, true}},
        TickCase{"ReopenedTheTickStays", {}, {Press(M), kReopen}, {M}, {false, true, false}},
        // Before, a reopened menu showed no tick and the next press listed the
        // kind a second time.
        TickCase{"ReopenedAndPressedTakesItOff",
                 {},
                 {Press(M), kReopen, Press(M)},
                 {},
                 {false, false, false}},
        TickCase{"ListedBeforeShowsTicked", {S}, {}, {S}, {false, false, true}},
        TickCase{"ListedBeforeThenPressedAgain",
                 {S},
                 {kReopen, Press(S), Press(S)},
                 {S},
                 {false, false, true}}),
    RowName());

TEST(SaveBoostTest, AKindIsListedAtMostOnce) {
    SaveBoost::Clear();
    SaveBoost::Add(BoostType::Flower);
    SaveBoost::Add(BoostType::Spiral);
    SaveBoost::Add(BoostType::Flower);
    EXPECT_EQ(SaveBoost::boostType, (std::vector<BoostType>{BoostType::Flower, BoostType::Spiral}));
    SaveBoost::Remove(BoostType::Flower);
    EXPECT_EQ(SaveBoost::boostType, (std::vector<BoostType>{BoostType::Spiral}));
    SaveBoost::Clear();
}

}  // namespace
