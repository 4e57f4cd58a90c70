/*
 * Drives a text field with injected touches and typed text, frame by frame, and checks what it
 * stores, shows and reports. SetUp builds a box with a label and a placeholder and subscribes two
 * callbacks that append to shared vectors, which the tests read afterwards. The limit suite reuses
 * that scene and feeds each string in twice, once as typing and once through SetText.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

namespace {

class InputFieldTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        Image* box = AddImage("Name", {0, 0}, {600, 100});
        GameObject* label = GameObject::Create("Text", box->gameObject());
        label->AddComponent<RectTransform>();
        // The label is never handed to the field, unlike the placeholder below, yet the tests
        // expect the field to write into it.
        text = label->AddComponent<Text>();
        hint = AddImage("Placeholder", {0, 0}, {10, 10}, box->gameObject());
        field = box->gameObject()->AddComponent<InputField>();
        field->placeholder = hint;
        field->onValueChanged.Subscribe([this](const std::string& t) { values.push_back(t); });
        field->onEndEdit.Subscribe([this](const std::string& t) { ends.push_back(t); });
    }

    // The whole string goes in before one frame runs, so it counts as one edit: typing "Ann"
    // reports a single value, not three.
    void Type(const std::string& utf8) {
        Input::InjectText(utf8);
        Frames(1);
    }

    Text* text = nullptr;
    Image* hint = nullptr;
    InputField* field = nullptr;
    std::vector<std::string> values, ends;
};

TEST_F(InputFieldTest, ATapFocusesAndTypedTextIsAppended) {
    EXPECT_TRUE(hint->enabled());
    Tap(ScreenOf({0, 0}));
    ASSERT_TRUE(field->isFocused());
    EXPECT_FALSE(hint->enabled());
    Type("Ann");
    Type("a");
    EXPECT_EQ(field->text(), "Anna");
    EXPECT_EQ(values, (std::vector<std::string>{"Ann", "Anna"}));
    // rfind from position 0 can match only at the start, so a caret drawn after the text does not
    // fail the check.
    EXPECT_EQ(text->text().rfind("Anna", 0), 0u) << "shown, with or without the caret";
}

TEST_F(InputFieldTest, BackspaceRemovesAWholeCharacter) {
    field->SetText("Zoë");
    field->ActivateInputField();
    // The ë takes two bytes in UTF-8, so dropping a single byte would leave a broken sequence
    // instead of "Zo".
    Type("\b");
    EXPECT_EQ(field->text(), "Zo");
}

TEST_F(InputFieldTest, ReturnEndsTheEditOnceAndTheTextStays) {
    Tap(ScreenOf({0, 0}));
    // The line break arrives in the same frame as the letters: it must end the edit after they are
    // stored and must not be stored itself.
    Type("Bo\n");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Bo"}));
    EXPECT_EQ(text->text(), "Bo");
}

TEST_F(InputFieldTest, ATapElsewhereEndsTheEdit) {
    Tap(ScreenOf({0, 0}));
    // The box reaches only 50 units above and below the centre, so 700 is well outside it and
    // still on the screen, at pixel (270, 830).
    Tap(ScreenOf({0, 700}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_TRUE(hint->enabled()) << "the placeholder is back over the empty text";
}

struct LimitCase {
    std::string name;
    std::string typed;
    std::string kept;
};

class InputFieldLimitTest : public InputFieldTest,
                            public ::testing::WithParamInterface<LimitCase> {};

TEST_P(InputFieldLimitTest, TheLimitCountsCharactersNotBytes) {
    const LimitCase& c = GetParam();
    field->characterLimit = 3;
    field->ActivateInputField();
    Type(c.typed);
    EXPECT_EQ(field->text(), c.kept);
    // Text set from code obeys the same limit as typed text. "étés" is six bytes but four
    // characters, so three characters keep the five bytes of "été".
    field->SetText(c.typed);
    EXPECT_EQ(field->text(), c.kept);
}

INSTANTIATE_TEST_SUITE_P(Limits, InputFieldLimitTest,
                         ::testing::Values(LimitCase{"Short", "ab", "ab"},
                                           LimitCase{"Ascii", "abcdef", "abc"},
                                           LimitCase{"TwoByte", "étés", "été"},
                                           LimitCase{"FourByte", "🐟🐸ab", "🐟🐸a"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
