#include "board/ReshuffleBoard.h"

#include <algorithm>
#include <string>

#include "board/AnimationItem.h"
#include "board/Camera2DFollow.h"
#include "board/IColorableComponent.h"
#include "board/IHittable.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "utility/BannerTween.h"

using namespace engine;
using Utility::BannerTween;

ReshuffleBoard::ReshuffleBoard(Session& session) : session_(session) {}

Routine ReshuffleBoard::NoMatchesCor() {
    if (!session_.IsPlaying()) co_return;
    if (session_.OfferHammer()) co_return;
    session_.EnterRegen();
    ReColorItems();
    ShowNoMoreMatches();
    co_await WaitForSeconds(kRegenSeconds);
    session_.LeaveRegen();
}

void ReshuffleBoard::ShowNoMoreMatches() {
    GameObject* ui = GameObject::FindIncludingInactive("LevelUI");
    GameObject* message = ui ? ui->Find(NoMoreMatchesPath) : nullptr;
    if (message)
        BannerTween::PopInThenHide(message, 0.8f, 0.25f,
                                   kNoMoreMatchesSeconds - BannerTween::kPopOutTime);
}

void ReshuffleBoard::ReColorItems() {
    std::vector<IColorableComponent*> visible;
    if (Camera2DFollow::Instance) visible = Camera2DFollow::Instance->GetVisibleItems();
    std::vector<IColorableComponent*> hittable;
    for (IColorableComponent* v : visible)
        if (v->GetComponent<IHittable>()) hittable.push_back(v);
    std::vector<IColorableComponent*> trio;
    if (!hittable.empty()) {
        Debug::Log("Find from hittableItems");
        trio = GetItemsWillChangeSpecificColor(hittable, visible);
    }
    if (hittable.empty() || trio.size() <= 2) {
        Debug::Log("Find from visibleItems");
        trio = GetItemsWillChangeSpecificColor(visible, visible);
    }
    Debug::Log("------------: " + std::to_string(trio.size()));
    if (trio.size() != 3) {
        Debug::Log("Spawn them item");
        return;
    }
    // A wild first ball has no colour to give: the trio takes that of its first coloured ball.
    auto giver = std::find_if(trio.begin(), trio.end(), [](auto* t) { return t->color >= 0; });
    const int c = giver != trio.end() ? (*giver)->color : -1;
    for (IColorableComponent* v : visible) {
        Ref<IColorableComponent> item(v);
        auto recolour = [item, c, first = trio[0], second = trio[1], third = trio[2]] {
            IColorableComponent* i = item.get();
            if (!i || i == first) return;
            if (i == second || i == third) {
                if (i->color >= 0) {
                    Debug::Log("Vo day 1");
                    i->ChangeSpecificColor(c);
                }
                return;
            }
            i->OnAnimChangeColor();
        };
        if (auto* anim = v->GetComponent<AnimationItem>())
            anim->NoMatches(recolour);
        else
            recolour();
    }
}

std::vector<IColorableComponent*> ReshuffleBoard::GetItemsWillChangeSpecificColor(
    const std::vector<IColorableComponent*>& loopItems,
    const std::vector<IColorableComponent*>& visibleItems) {
    auto isVisible = [&visibleItems](IColorableComponent* a) {
        const bool contains =
            a && std::find(visibleItems.begin(), visibleItems.end(), a) != visibleItems.end();
        Debug::Log(std::string("VisibleItems Contains item: ") + (contains ? "True" : "False"));
        return contains;
    };
    std::vector<IColorableComponent*> run;
    // The neighbour query lists the nearest first, so the last entry itself always leads it:
    // entries already in the run are passed over, or every run would be one item three times.
    auto candidate = [&run, &isVisible](IColorableComponent* a) {
        return std::find(run.begin(), run.end(), a) == run.end() && isVisible(a);
    };
    for (IColorableComponent* start : loopItems) {
        run.assign(1, start);
        for (int step = 0; step < 2; ++step) {
            Debug::Log("Run size before: " + std::to_string(run.size()));
            IColorableComponent* last = run.back();
            const std::vector<IColorableComponent*> around =
                GetItemsAround(last->transform().position(), 1.1f);
            if (around.empty()) break;
            bool appended = false;
            for (IColorableComponent* a : around)
                if (candidate(a) && (a->color == last->color || a->color < 0)) {
                    run.push_back(a);
                    appended = true;
                    break;
                }
            if (!appended)
                for (IColorableComponent* a : around)
                    if (candidate(a)) {
                        run.push_back(a);
                        break;
                    }
            Debug::Log("Run size after: " + std::to_string(run.size()));
        }
        if (run.size() == 3) return run;
    }
    return run;
}

std::vector<IColorableComponent*> ReshuffleBoard::GetItemsAround(Vector2 pos, float r) {
    Physics2D::OverlapCircleAll(pos, r, aroundScratch_, LayerMask::GetMask("Item"));
    std::vector<IColorableComponent*> out;
    out.reserve(aroundScratch_.size());
    for (Collider2D* c : aroundScratch_)
        out.push_back(c ? c->gameObject()->GetComponent<IColorableComponent>() : nullptr);
    return out;
}
