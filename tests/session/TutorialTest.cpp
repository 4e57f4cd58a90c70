// The tutorial overlay's pages: which page a level's tutorial number opens, and paging the help
// book with its arrows.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "session/Tutorial.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class TutorialTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        tutorial = GameObject::Create("Tutorial")->AddComponent<Tutorial>();
        // Lets the component start before a test asks for its pages.
        Frames(1);
    }
    Tutorial* tutorial = nullptr;
};

struct PageCase {
    std::string name;
    int number;
    int page;  ///< -1: the last page
};

class TutorialPage : public TutorialTest, public testing::WithParamInterface<PageCase> {};

// Numbers count from 1 and pages from 0, so number 2 opens page 1. A number past the end, such as
// 99, opens the last page. The loop then counts active page objects, because visiblePage alone
// wouldn't show a second page left on.
TEST_P(TutorialPage, ANumberOpensItsPage) {
    const PageCase& c = GetParam();
    tutorial->ShowTutorialPage(c.number);
    const int expected = c.page < 0 ? tutorial->pageCount() - 1 : c.page;
    EXPECT_EQ(tutorial->visiblePage(), expected);
    int shown = 0;
    for (const auto& page : tutorial->obj)
        if (page->activeSelf()) ++shown;
    EXPECT_EQ(shown, 1) << "one page at a time";
}

INSTANTIATE_TEST_SUITE_P(Numbers, TutorialPage,
                         testing::Values(PageCase{"First", 1, 0}, PageCase{"Second", 2, 1},
                                         PageCase{"PastTheLastShowsTheLast", 99, -1}),
                         [](const testing::TestParamInfo<PageCase>& i) { return i.param.name; });

// Presses each arrow two times more than there are pages, so the extra presses must have no
// effect. At either end the arrow that leads nowhere is hidden.
TEST_F(TutorialTest, PagingStopsAtBothEndsAndReopensOnTheFirstPage) {
    // Three steps forward from page 0 need a page 3 to land on.
    ASSERT_GE(tutorial->pageCount(), 4);
    for (int k = 0; k < tutorial->pageCount() + 2; ++k)
        tutorial->Next();
    EXPECT_EQ(tutorial->visiblePage(), tutorial->pageCount() - 1);
    EXPECT_TRUE(tutorial->LeftButton->activeSelf());
    EXPECT_FALSE(tutorial->RightButton->activeSelf());
    for (int k = 0; k < tutorial->pageCount() + 2; ++k)
        tutorial->Back();
    EXPECT_EQ(tutorial->visiblePage(), 0);
    EXPECT_FALSE(tutorial->LeftButton->activeSelf());
    EXPECT_TRUE(tutorial->RightButton->activeSelf());

    tutorial->Next();
    tutorial->Next();
    tutorial->Next();
    // Closing and reopening must return to page 0 from page 3.
    tutorial->gameObject()->SetActive(false);
    tutorial->gameObject()->SetActive(true);
    EXPECT_EQ(tutorial->visiblePage(), 0);
    // Shows that the paging position was reset along with the visible page: Next leads to 1, not
    // onwards from 3.
    tutorial->Next();
    EXPECT_EQ(tutorial->visiblePage(), 1);
}

}  // namespace
