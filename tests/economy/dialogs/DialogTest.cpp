// The dialog frame and the notices as a player meets them: a dialog opens with its motion and
// closes with its button; a second showing waits its turn; each close callback runs once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/dialogs/BaseDialog.h"
#include "economy/dialogs/DialogFixture.h"
#include "economy/dialogs/SuggestRatingDialog.h"
#include "economy/notify/NotifyManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shared/ServiceSettings.h"

using namespace engine;
using Core::Common::BaseDialog;
using Core::Common::SuggestRatingDialog;
using Core::Config::ServiceSettings;
using Core::Notify::NotifyManager;

namespace {

// These tests drive dialogs through whole frames and real taps, because opening and closing take
// several frames while the open state and the callbacks change at once. MakeDialog puts the dialog
// under the global canvas and runs its first frame; Show, Hide and Tap then move it on. The later
// tests use the same fixture for the rating dialog, whose choice ends up in the records, and for
// the notices, which appear as children of the same canvas.
TEST_F(DialogTest, OpensWithItsMotionAndClosesWithItsButton) {
    auto* dialog = MakeDialog<BaseDialog>("Dialog");
    EXPECT_FALSE(dialog->gameObject()->activeSelf()) << "every dialog starts hidden";
    int closed = 0;
    dialog->Show([&] { ++closed; });
    Frames(1);
    // The scale is sampled one frame into the motion, so it must lie strictly between 0.8 and full
    // size; a dialog that jumped straight to 1 would fail here.
    const float opening = dialog->dialogContent()->transform().localScale().x;
    EXPECT_GT(opening, 0.8f);
    EXPECT_LT(opening, 1.0f) << "still growing after one frame";
    Frames(30);
    EXPECT_FLOAT_EQ(dialog->dialogContent()->transform().localScale().x, 1.0f);
    ASSERT_NE(dialog->btnClose(), nullptr);
    // Tap runs three frames itself, enough for the press and release to arrive but not for the
    // closing motion to end. The dialog therefore already counts as closed and its callback has
    // run while the content is still shrinking.
    Tap(dialog->btnClose());
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(closed, 1);
    EXPECT_LT(dialog->dialogContent()->transform().localScale().x, 1.0f) << "shrinking away";
    Frames(10);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    // The count is checked again once the object is hidden, since the end of the motion must not
    // run the callback a second time.
    EXPECT_EQ(closed, 1);
}

TEST_F(DialogTest, AShowingDuringTheClosingMotionOpensItAgain) {
    auto* dialog = MakeDialog<BaseDialog>("Dialog");
    int closed = 0;
    dialog->Show();
    Frames(20);
    dialog->Hide();
    // Three frames leave the closing motion unfinished, so the next Show meets a dialog that is
    // closed but still active.
    Frames(3);
    dialog->Show([&] { ++closed; });
    // Thirty frames are more than the closing motion needs, so a leftover step of it would have
    // hidden the object by now.
    Frames(30);
    EXPECT_TRUE(dialog->gameObject()->activeSelf()) << "the closing motion no longer hides it";
    EXPECT_FLOAT_EQ(dialog->dialogContent()->transform().localScale().x, 1.0f);
    dialog->Hide();
    // The showing made during the closing motion keeps its own callback, which runs on this Hide.
    EXPECT_EQ(closed, 1);
}

TEST_F(DialogTest, ASecondShowingWaitsAndEachCallbackRunsOnce) {
    auto* dialog = MakeDialog<BaseDialog>("Dialog");
    std::vector<std::string> closed;
    dialog->Show([&] { closed.push_back("first"); });
    // An added callback belongs to the showing that is open now. Added after the second Show, it
    // must still not move to the one that waits.
    dialog->AddOnCloseCallback([&] { closed.push_back("first, added"); });
    dialog->Show([&] { closed.push_back("second"); });
    // The open showing is not counted, only the one waiting behind it.
    EXPECT_EQ(dialog->QueuedShowings(), 1);

    // Hide runs the callbacks of the current showing in the order they were added, then opens the
    // waiting one in the same call; no frame passes before the checks.
    dialog->Hide();
    EXPECT_EQ(closed, (std::vector<std::string>{"first", "first, added"}));
    EXPECT_TRUE(dialog->IsOpen()) << "the waiting showing opens";
    dialog->Hide();
    // A further Hide on a closed dialog does nothing, so "second" appears once in the list.
    dialog->Hide();
    EXPECT_EQ(closed, (std::vector<std::string>{"first", "first, added", "second"}));
    EXPECT_FALSE(dialog->IsOpen());
}

TEST_F(DialogTest, ADialogWithoutACloseButtonShowsAndHidesThroughCode) {
    GameObject* holder = GameObject::Create("Bare", global);
    // The only child is a bare RectTransform without a button, so the close button stays null and
    // showing and hiding must both work without it.
    GameObject::Create("Image", holder)->AddComponent<RectTransform>();
    auto* dialog = holder->AddComponent<BaseDialog>();
    Frames(1);
    EXPECT_EQ(dialog->btnClose(), nullptr);
    dialog->Show();
    EXPECT_TRUE(holder->activeSelf());
    dialog->Hide();
    Frames(10);
    EXPECT_FALSE(holder->activeSelf());
}

struct RatingCase {
    const char* name;
    int stars;  ///< 0: closed with the close button
    int stored;
};

class RatingTest : public DialogTest, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(RatingTest, EveryCloseStoresTheStarsChosen) {
    // The address is set before the dialog is made and shown, so the store case can recognise it
    // in the log.
    records->GameRemoteConfig.RatingUrl = "https://store.example/pondlet";
    auto* dialog = MakeDialog<SuggestRatingDialog>("SuggestRatingDialog");
    dialog->Show();
    Frames(20);
    const int n = GetParam().stars;
    // Stars count from 1 and the list from 0, so four stars tap index 3. A row with 0 stars taps
    // the close button and leaves -1 stored.
    Tap(n > 0 ? dialog->starButtons().at(n - 1) : dialog->btnClose());
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(records->Common.StarPlayerRateThisGame, GetParam().stored);
    // Opening the store is seen as a log line. More than three stars give exactly one; three
    // stars, or none, give no line at all.
    EXPECT_EQ(LogsContaining("would open https://store.example"), n > 3 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Stars, RatingTest,
                         ::testing::Values(RatingCase{"FourStarsOpenTheStore", 4, 4},
                                           RatingCase{"ThreeStarsOpenNothing", 3, 3},
                                           RatingCase{"ClosedBeforeAnyStar", 0, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AddressCase {
    const char* name;
    const char* configured;
    bool used;
};

// The address check is a static function that needs neither records nor a scene, so this suite
// does without the dialog fixture.
class RatingAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(RatingAddressTest, OnlyAnHttpsAddressIsTakenFromTheTuning) {
    const std::string address = SuggestRatingDialog::RatingAddress(GetParam().configured);
    if (GetParam().used)
        EXPECT_EQ(address, GetParam().configured);
    else
        EXPECT_EQ(address, Core::Config::ServiceSettings::Current().storePageUrl);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, RatingAddressTest,
    ::testing::Values(AddressCase{"Https", "https://store.example/pondlet", true},
                      AddressCase{"PlainHttp", "http://store.example/pondlet", false},
                      AddressCase{"Script", "javascript:alert(1)", false},
                      AddressCase{"File", "file:///etc/passwd", false},
                      AddressCase{"Empty", "", false}, AddressCase{"NoHost", "https://", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogTest, NoticesInQuickSuccessionAreAllShownForTheirTime) {
    GameObject::Create("Notify")->AddComponent<NotifyManager>();
    Frames(1);
    for (const char* message : {"Not enough coins", "Ad not available yet", "Network Error!"})
        NotifyManager::ShowMessage(message, 3.0f);
    Frames(1);
    EXPECT_EQ(NotifyManager::ActiveCount(), 3);
    std::vector<std::string> shown;
    std::vector<float> heights;
    // Other objects may hang under the canvas, so the notices are picked by name. Both lists are
    // filled in child order, which keeps each height at the index of its message.
    for (auto& child : global->children())
        if (child->name() == "AlertMessage") {
            shown.push_back(child->GetComponentInChildren<Text>()->text());
            heights.push_back(child->transform().localPosition().y);
        }
    EXPECT_EQ(shown, (std::vector<std::string>{"Not enough coins", "Ad not available yet",
                                               "Network Error!"}));
    ASSERT_EQ(heights.size(), 3u);
    // The y axis points up, so a lower place on the screen is a smaller y.
    EXPECT_GT(heights[0], heights[1]) << "each new notice sits below the others";
    // With the frame already run this makes 81 frames, 1.35 s at 60 a second; the 12 that follow
    // bring it to 93, or 1.55 s.
    Frames(80);  // 1.35 s
    EXPECT_EQ(NotifyManager::ActiveCount(), 3);
    Frames(12);  // past 1.5 s
    EXPECT_EQ(NotifyManager::ActiveCount(), 0);
}

}  // namespace
