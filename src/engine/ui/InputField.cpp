/*
 * Edits one line of UTF-8 text while focused. A click activates the field, Update then consumes
 * the characters typed each frame, and Refresh mirrors the state into the text and placeholder
 * components. Focus is shared with EventSystem: activating selects the object, and losing the
 * selection comes back through OnDeselect to end the edit.
 */
#include "engine/ui/InputField.h"

#include <SDL.h>

#include <cmath>

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {

PONDLET_REGISTER_COMPONENT(InputField)

namespace {
bool IsContinuation(unsigned char c) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts code
    // points: C3 A9 is one character.
    return (c & 0xC0) == 0x80;
}

// Cuts to at most `limit` code points (0: no limit).
std::string Limit(const std::string& s, int limit) {
    if (limit <= 0) return s;
    int count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(s[i]))) continue;
        // This is the first byte of the character over the limit, so the cut never splits a
        // sequence.
        if (count == limit) return s.substr(0, i);
        ++count;
    }
    return s;
}
}  // namespace

int InputField::CharacterCount(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        n += !IsContinuation(c);
    return n;
}

void InputField::Awake() {
    if (!textComponent) textComponent = gameObject()->GetComponentInChildren<Text>(true);
    Refresh();
}

void InputField::SetText(const std::string& t) {
    text_ = Limit(t, characterLimit);
    Refresh();
}

void InputField::ActivateInputField() {
    if (focused_) return;
    focused_ = true;
    blink_ = 0;
    EventSystem::SetSelectedGameObject(gameObject());
    // Without SDL's video subsystem the field still takes focus and only the SDL call is skipped.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared first because the deselection below calls OnDeselect, which re-enters this method;
    // it must return at once or onEndEdit would fire twice.
    focused_ = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    if (EventSystem::currentSelectedGameObject() == gameObject())
        EventSystem::SetSelectedGameObject(nullptr);
    Refresh();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerUp(const PointerEventData&, bool click) {
    if (click && interactable && CanvasGroup::AllowsInteraction(gameObject())) ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    blink_ += Time::unscaledDeltaTime;
    const std::string& typed = Input::inputString();
    bool changed = false, done = false;
    for (size_t i = 0; i < typed.size() && !done; ++i) {
        const char c = typed[i];
        if (c == '\b') {
            // Removes the trailing continuation bytes, then the lead byte, so one Backspace
            // deletes one whole character.
            while (!text_.empty() && IsContinuation(static_cast<unsigned char>(text_.back())))
                text_.pop_back();
            if (!text_.empty()) text_.pop_back();
            changed = true;
        } else if (c == '\n' || c == '\r') {
            // Ends the loop, so anything typed after Return in the same frame is dropped.
            done = true;
        } else if (static_cast<unsigned char>(c) >= 0x20) {
            // Take the whole code point, or none of it when the limit is reached.
            size_t len = 1;
            while (i + len < typed.size() &&
                   IsContinuation(static_cast<unsigned char>(typed[i + len])))
                ++len;
            if (characterLimit <= 0 || CharacterCount(text_) < characterLimit) {
                text_.append(typed, i, len);
                changed = true;
            }
            // The loop's own increment covers the remaining byte. A character refused by the limit
            // is skipped whole too.
            i += len - 1;
        }
    }
    // Raised once per frame however many characters arrived, and before onEndEdit when Return came
    // with them.
    if (changed) onValueChanged.Invoke(text_);
    Refresh();
    if (done) DeactivateInputField();
}

void InputField::Refresh() {
    if (Text* t = textComponent.get()) {
        // A caret blinks after the text while editing.
        const bool caret = focused_ && std::fmod(blink_, 1.0f) < 0.5f;
        // The caret goes only into the displayed string, never into text_, and shows for the first
        // half of each second.
        t->SetText(caret ? text_ + "|" : text_);
    }
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty() && !focused_);
}

void InputField::Serialize(Fields& f) {
    f("text", text_)("characterLimit", characterLimit)("interactable", interactable)(
        "textComponent", textComponent)("placeholder", placeholder);
    if (characterLimit < 0) f.Fail("characterLimit", "must not be negative");
    // Loaded text bypasses SetText, so the limit is applied here.
    text_ = Limit(text_, characterLimit);
}

}  // namespace engine
