#pragma once
// One notice: a short message on a dark pill that slides up into view, stays, then fades out and
// removes itself. When its object has no text, it lays out its own pill and text.
#include <string>

#include "engine/Component.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace Core::Notify {

class AlertMessage : public engine::Component {
  public:
    /// Rise from below into place.
    static constexpr float RiseSeconds = 0.5f;
    static constexpr float RiseBy = 50.0f;
    static constexpr float FadeOutSeconds = 0.25f;

    /// Shows `message` for `seconds` (real time), rising to local y `y`.
    void Play(const std::string& message, float seconds, float y);
    engine::Text* txtMessage() const { return text_; }

    void Awake() override;

  private:
    engine::Text* text_ = nullptr;
    engine::CanvasGroup* group_ = nullptr;
};

}  // namespace Core::Notify
