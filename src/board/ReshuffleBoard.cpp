/*
 * Recolours the visible balls when no chain can be made, so that three touching ones match.
 * NoMatchesCor checks the session, offers the hammer and otherwise holds the session in its regen
 * state around ReColorItems and the message. ReColorItems gets the visible balls from the camera,
 * has CollectRun search them for a trio and changes colours, through AnimationItem where a ball
 * has one. CollectRun finds neighbours with CollectAround; the scratch lists are members,
 * overwritten by the next search.
 */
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
    // Once the offer is made the check ends here, before the regen state or any recolouring.
    if (session_.OfferHammer()) co_return;
    session_.EnterRegen();
    ReColorItems();
    ShowNoMoreMatches();
    co_await WaitForSeconds(kRegenSeconds);
    session_.LeaveRegen();
}

void ReshuffleBoard::ShowNoMoreMatches() {
    static const std::string levelUi = "LevelUI", path = NoMoreMatchesPath;
    GameObject* ui = GameObject::FindIncludingInactive(levelUi);
    GameObject* message = ui ? ui->Find(path) : nullptr;
    if (message)
        BannerTween::PopInThenHide(message, 0.8f, 0.25f,
                                   kNoMoreMatchesSeconds - BannerTween::kPopOutTime);
}

namespace {
// Asked before log text is built, since CollectRun would otherwise join strings for many neighbour
// tests.
bool Logging() {
    return Debug::MinimumLevel() <= LogLevel::Info;
}
}  // namespace

// The lists are kept between reshuffles: a reshuffle allocates nothing once they have grown.
void ReshuffleBoard::ReColorItems() {
    visible_.clear();
    // Without a camera follower the list stays empty, no trio is found and nothing changes.
    if (Camera2DFollow::Instance) Camera2DFollow::Instance->GetVisibleItems(visible_);
    hittable_.clear();
    for (IColorableComponent* v : visible_)
        if (v->GetComponent<IHittable>()) hittable_.push_back(v);
    std::vector<IColorableComponent*>& trio = trio_;
    trio.clear();
    if (!hittable_.empty()) {
        if (Logging()) Debug::Log("Find from hittableItems");
        CollectRun(hittable_, visible_, trio);
    }
    // CollectRun clears the trio itself, so a short run from the first search does not leak into
    // the second.
    if (hittable_.empty() || trio.size() <= 2) {
        if (Logging()) Debug::Log("Find from visibleItems");
        CollectRun(visible_, visible_, trio);
    }
    if (Logging()) Debug::Log("------------: " + std::to_string(trio.size()));
    if (trio.size() != 3) {
        Debug::Log("Spawn them item");
        return;
    }
    // A wild first ball has no colour to give: the trio takes that of its first coloured ball.
    auto giver = std::find_if(trio.begin(), trio.end(), [](auto* t) { return t->color >= 0; });
    // With colours -1, 2, 4 the giver is the second ball and c is 2. If all three are wild c is
    // -1, but the recolouring below skips wild trio balls and so never uses it.
    const int c = giver != trio.end() ? (*giver)->color : -1;
    for (IColorableComponent* v : visible_) {
        // Called at once (below, or by the bounce before it starts): the ball is there.
        auto recolour = [v, c, first = trio[0], second = trio[1], third = trio[2]] {
            // The first ball keeps its colour, as does a wild one in the trio; the others of the
            // trio take c.
            if (v == first) return;
            if (v == second || v == third) {
                if (v->color >= 0) {
                    Debug::Log("Vo day 1");
                    v->ChangeSpecificColor(c);
                }
                return;
            }
            v->OnAnimChangeColor();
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
    std::vector<IColorableComponent*> run;
    CollectRun(loopItems, visibleItems, run);
    return run;
}

// run must be a different list from both inputs, since it is cleared before they are read.
void ReshuffleBoard::CollectRun(const std::vector<IColorableComponent*>& loopItems,
                                const std::vector<IColorableComponent*>& visibleItems,
                                std::vector<IColorableComponent*>& run) {
    auto isVisible = [&visibleItems](IColorableComponent* a) {
        const bool contains =
            a && std::find(visibleItems.begin(), visibleItems.end(), a) != visibleItems.end();
        if (Logging())
            Debug::Log(std::string("VisibleItems Contains item: ") + (contains ? "True" : "False"));
        return contains;
    };
    run.clear();
    // The neighbour query lists the nearest first, so the last entry itself always leads it:
    // entries already in the run are passed over, or every run would be one item three times.
    auto candidate = [&run, &isVisible](IColorableComponent* a) {
        return std::find(run.begin(), run.end(), a) == run.end() && isVisible(a);
    };
    for (IColorableComponent* start : loopItems) {
        run.assign(1, start);
        // Two steps, each adding at most one neighbour of the newest ball, take a run from one to
        // three.
        for (int step = 0; step < 2; ++step) {
            if (Logging()) Debug::Log("Run size before: " + std::to_string(run.size()));
            IColorableComponent* last = run.back();
            CollectAround(last->transform().position(), 1.1f, around_);
            if (around_.empty()) break;
            bool appended = false;
            // First choice is a neighbour of the same colour or a wild one, even when another
            // colour lies nearer. candidate comes first in the test because around_ can hold nulls
            // and it rejects them.
            for (IColorableComponent* a : around_)
                if (candidate(a) && (a->color == last->color || a->color < 0)) {
                    run.push_back(a);
                    appended = true;
                    break;
                }
            // Any other visible neighbour will do, as ReColorItems evens out the trio's colours
            // afterwards.
            if (!appended)
                for (IColorableComponent* a : around_)
                    if (candidate(a)) {
                        run.push_back(a);
                        break;
                    }
            if (Logging()) Debug::Log("Run size after: " + std::to_string(run.size()));
        }
        // Stops at the first full run; when no start gives one, run keeps what the last start
        // found.
        if (run.size() == 3) return;
    }
}

std::vector<IColorableComponent*> ReshuffleBoard::GetItemsAround(Vector2 pos, float r) {
    std::vector<IColorableComponent*> out;
    CollectAround(pos, r, out);
    return out;
}

void ReshuffleBoard::CollectAround(Vector2 pos, float r, std::vector<IColorableComponent*>& out) {
    Physics2D::OverlapCircleAll(pos, r, aroundScratch_, LayerMask::GetMask("Item"));
    out.clear();
    // A collider without a colour component still takes a slot, so callers must test for null.
    for (Collider2D* c : aroundScratch_)
        out.push_back(c ? c->gameObject()->GetComponent<IColorableComponent>() : nullptr);
}
