#pragma once
// The player's name under the table: the label, the edit button with its text box, and the
// panel that asks for a name on the first visit. A name entered is shown, stored with the
// player's records and sent; the table reloads once the service has it. An empty entry keeps
// the name as it was.
#include <string>

#include "engine/Component.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

namespace Core::Leaderboard::Script::UI {

class UpdateUserName : public engine::Component {
  public:
    static inline UpdateUserName* Instance = nullptr;
    /// Longest name the label shows whole.
    static constexpr int LabelMaxLength = 12;

    /// Shows `name` in the label and the edit box (the label cut to 11 characters and "...").
    void LoadUsernameToUI(const std::string& name);
    void OnBtnEditUsernameClicked();
    /// Applies the entry, logs `eventName`.
    void ApplyName(const std::string& entry, const char* eventName);

    engine::Text* label() const { return label_; }
    engine::InputField* input() const { return input_; }
    engine::InputField* firstInput() const { return firstInput_; }
    engine::GameObject* firstPanel() const { return firstPanel_; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void EndEdit(const std::string& text);
    void EndFirstEdit(const std::string& text);

    engine::Text* label_ = nullptr;
    engine::InputField* input_ = nullptr;
    engine::Button* edit_ = nullptr;
    engine::GameObject* firstPanel_ = nullptr;
    engine::InputField* firstInput_ = nullptr;
};

}  // namespace Core::Leaderboard::Script::UI
