#pragma once
// A one-line text box: a tap focuses it, typed text is appended (up to characterLimit characters),
// Backspace deletes, Return or a tap elsewhere ends the edit (onEndEdit). The placeholder shows
// while the text is empty.
#include <string>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;
class Text;

class InputField : public Component, public PointerHandler {
  public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;  ///< 0: no limit; counted in characters, not bytes
    bool interactable = true;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    /// Sets the text (cut to the limit) without raising events.
    void SetText(const std::string& t);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    bool takesPress() const override { return true; }
    void OnPointerUp(const PointerEventData& e, bool click) override;
    void OnDeselect() override;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    /// Fields: "text", "characterLimit", "interactable", "textComponent", "placeholder".
    void Serialize(Fields& f) override;

    /// Number of characters (UTF-8 code points) in a string.
    static int CharacterCount(const std::string& s);

  private:
    void Refresh();
    std::string text_;
    bool focused_ = false;
    float blink_ = 0;
};

}  // namespace engine
