#pragma once
// Fades and switches a whole branch of an interface: its alpha multiplies every graphic below,
// `interactable` false disables the controls below, `blocksRaycasts` false lets pointers through.
#include "engine/Component.h"

namespace engine {

class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    /// False when this or an enclosing group is not interactable.
    static bool AllowsInteraction(const GameObject* object);

    /// Fields: "alpha", "interactable", "blocksRaycasts".
    void Serialize(Fields& f) override;
};

}  // namespace engine
