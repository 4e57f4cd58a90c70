#pragma once
// Short notices for the player ("Not enough coins", "Network Error!"). Each call shows its own
// notice over the scene's "CanvasGlobal" for 1.5 s; several may be on screen at once, each new
// one below those still showing. One manager lives for the whole run.
#include <string>
#include <vector>

#include "engine/Component.h"

namespace Core::Notify {

class AlertMessage;

class NotifyManager : public engine::Component {
  public:
    static inline NotifyManager* Instance = nullptr;
    /// The template of one notice; without one a notice lays itself out.
    std::string alertMessagePrefab;
    /// Where the first notice settles, in reference pixels from the centre: over the top of
    /// the board, above the dialogs, so that it never hides their buttons.
    static constexpr float NoticeY = 700.0f;
    /// Gap between notices that are on screen together, in reference pixels.
    static constexpr float StackStep = 150.0f;

    /// Shows `message` for 1.5 s (`seconds` is not used: every notice stays as long). Without a
    /// manager or a "CanvasGlobal" the message is only logged.
    static void ShowMessage(const std::string& message, float seconds = 1.5f);
    /// Notices on screen now.
    static int ActiveCount();

    void Awake() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;

  private:
    void Show(const std::string& message);
    std::vector<engine::Ref<AlertMessage>> live_;
};

}  // namespace Core::Notify
