#pragma once
// Shown by the map once the last level is passed: a thank-you panel with a close button.
#include "economy/dialogs/BaseDialog.h"

namespace Core::Common {

class BrokeTheGameDialog : public BaseDialog {
  public:
    static inline BrokeTheGameDialog* Instance = nullptr;

    void Awake() override;
    void OnDestroy() override;

  protected:
    void BuildContent(engine::GameObject* panel) override;
    engine::Vector2 PanelSize() const override { return {900, 700}; }
};

}  // namespace Core::Common
