/*
 * Shows a chain's length and stripe kind on a badge, and keeps the kind in a static shared by all
 * badges. Enabling the badge picks row or column, and NextType raises that choice for long chains.
 * SetType only lights arrows; it does not change the shared kind.
 */
#include "board/TouchCounter.h"

#include <string>

#include "board/IColorableComponent.h"
#include "engine/ComponentFactory.h"
#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(TouchCounter)

StripeKind TouchCounter::type = StripeKind::Row;

namespace {
const engine::ResetHook kReset{[] { TouchCounter::type = StripeKind::Row; }};
}  // namespace

void TouchCounter::Serialize(Fields& f) {
    f("text", text)("Arrows", Arrows)("switchedType", switchedType);
}

void TouchCounter::OnEnable() {
    for (size_t i = 0; i < Arrows.size(); ++i)
        SetArrowAlpha(i, 0.5f);
    // This also drops a Cross or Star left by the chain before. With switchedType false the badge
    // gets Row now and Column at its next enabling.
    type = switchedType ? StripeKind::Column : StripeKind::Row;
    switchedType = !switchedType;
}

void TouchCounter::SetColor(int selectedColor) {
    std::vector<IColorableComponent*> parts;
    gameObject()->GetComponentsInChildren(parts, true);
    for (auto* c : parts)
        c->SetColor(selectedColor);
}

void TouchCounter::UpdateCount(int count) {
    if (text) text->SetText(std::to_string(count));
}

void TouchCounter::NextType(int count, bool) {
    // A count of 8 keeps the row or column; a count falling from 9 back to 8 keeps Cross.
    if (count >= 9 && count <= 11) {
        type = StripeKind::Cross;
    } else if (count >= 12) {
        type = StripeKind::Star;
    }
}

void TouchCounter::SetType(StripeKind t) {
    // Dim everything first, so arrows of the previous kind do not stay lit.
    for (size_t i = 0; i < Arrows.size(); ++i)
        SetArrowAlpha(i, 0.5f);
    switch (t) {
        case StripeKind::Row:
            SetArrowAlpha(1, 1.0f);
            break;
        case StripeKind::Column:
            SetArrowAlpha(0, 1.0f);
            break;
        case StripeKind::Cross:
            SetArrowAlpha(0, 1.0f);
            SetArrowAlpha(1, 1.0f);
            break;
        case StripeKind::Star:
            for (size_t i = 0; i < Arrows.size(); ++i)
                SetArrowAlpha(i, 1.0f);
    }
}

void TouchCounter::SetArrowAlpha(size_t index, float alpha) {
    if (index >= Arrows.size() || !Arrows[index]) return;
    if (auto* r = Arrows[index]->GetComponent<SpriteRenderer>()) r->SetColor(Color(1, 1, 1, alpha));
}
