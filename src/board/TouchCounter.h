#pragma once
// The chain-length badge that follows a chain, and the stripe kind its bonus ball will get.
#include <vector>

#include "board/StripeKind.h"
#include "engine/Component.h"

namespace engine {
class Text;
}

class TouchCounter : public engine::Component {
  public:
    /// Stripe kind of the next chain bonus.
    static StripeKind type;

    engine::Ref<engine::Text> text;
    std::vector<engine::Ref<engine::GameObject>> Arrows;
    /// Flips each time a badge is shown, so consecutive chains alternate rows and columns.
    bool switchedType = false;
    bool statusReached = false;

    void OnEnable() override;
    void Serialize(engine::Fields& f) override;

    /// Colours every coloured part of the badge like the chain.
    void SetColor(int selectedColor);
    void UpdateCount(int count);
    /// Cross from 9 to 11 balls, star from 12; otherwise the kind stays.
    void NextType(int count, bool reachedNextBonus);
    /// Lights the arrows of stripe kind `t`.
    void SetType(StripeKind t);

  private:
    void SetArrowAlpha(size_t index, float alpha);
};
