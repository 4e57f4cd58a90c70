/*
 * Appends balls to the chain, marks them highlighted and lays pooled connectors at the joints.
 * AddPoint handles a near ball itself and hands a far one to AddRange, which feeds a bridging path
 * back through AddPoint with fromAddRange set; that flag skips the distance test and so stops the
 * two from calling each other without end. The lines list remembers the connectors until Clear
 * switches them off.
 */
#include "board/LineManager.h"

#include <algorithm>
#include <cmath>

#include "board/HighlightManager.h"
#include "board/IHighlightableComponent.h"
#include "engine/GameObject.h"
#include "shared/ObjectPooler.h"

using namespace engine;

float LineManager::ConnectorAngle(Vector2 item, Vector2 lastPos) {
    Vector2 d = lastPos - item;
    float m = d.magnitude();
    if (m < 1e-6f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos returns NaN.
    float cosv = Mathf::Clamp(Vector2::Dot(d / m, Vector2(-1, 0)), -1.0f, 1.0f);
    float a = std::acos(cosv) * Mathf::Rad2Deg;
    // acos covers 0 to 180 only, so the sign comes from the heights: lastPos straight above gives
    // cosine 0 and -90, straight below gives 90.
    return item.y < lastPos.y ? -a : a;
}

void LineManager::AddPoint(IHighlightableComponent* item, std::optional<Vector3> lastPos,
                           std::vector<IHighlightableComponent*>& selectedList, bool fromAddRange) {
    if (!item) return;
    if (std::find(selectedList.begin(), selectedList.end(), item) != selectedList.end()) return;
    Vector3 pos = item->transform().position();
    if (lastPos && Vector3::Distance(pos, *lastPos) > kDirectJoint && !fromAddRange) {
        AddRange(item, selectedList);
        return;
    }
    item->SetOutline(true);
    item->highlighted = true;
    // The first ball has no lastPos and gets no connector; an empty pool costs the bar, not the
    // ball.
    if (lastPos && ObjectPooler::Instance) {
        if (GameObject* line = ObjectPooler::Instance->GetPooledObject("line")) {
            line->transform().SetPosition((*lastPos + pos) * 0.5f);
            line->transform().SetRotation(ConnectorAngle(pos, *lastPos));
            lines.emplace_back(line);
        }
    }
    selectedList.push_back(item);
}

namespace {
constexpr size_t kPathRoom = 256;
}  // namespace

void LineManager::AddRange(IHighlightableComponent* item,
                           std::vector<IHighlightableComponent*>& selectedList) {
    IHighlightableComponent* anchor = nullptr;
    // A fast drag bridges often; AddPoint below never comes back here.
    static std::vector<IHighlightableComponent*> path = [] {
        std::vector<IHighlightableComponent*> made;
        made.reserve(kPathRoom);
        return made;
    }();
    HighlightManager::GetLinePath(item, anchor, selectedList, path);
    for (auto* p : path) {
        if (!anchor || !anchor->alive()) break;
        AddPoint(p, anchor->transform().position(), selectedList, true);
    }
}

void LineManager::Clear() {
    for (auto& l : lines)
        if (l) l->SetActive(false);
    lines.clear();
}
