#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "ads/HouseAdScreen.h"
#include "board/Camera2DFollow.h"
#include "board/IColorableComponent.h"
#include "board/IDestroyableComponent.h"
#include "board/IExplodable.h"
#include "board/IHighlightableComponent.h"
#include "board/SelectionManager.h"
#include "economy/currency/LoadedRecords.h"
#include "economy/shop/OutOfMovesDialog.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "map/LevelsMap.h"
#include "map/MapLevel.h"
#include "map/WaypointsMover.h"
#include "session/LevelManager.h"
#include "specials/Diamond.h"
#include "specials/Multicolor.h"
#include "specials/SpecialFired.h"

using namespace engine;

namespace {

bool Visible(const IHighlightableComponent* h) {
    Camera2DFollow* follow = Camera2DFollow::Instance;
    return !follow || follow->IsObjectVisible(h->transform().position());
}

bool Linkable(const IHighlightableComponent* h) {
    return h && h->selectable && h->iColorableComponent && h->gameObject()->activeInHierarchy() &&
           Visible(h);
}

/// The bot's working lists, kept from one choice to the next: once they have grown to the
/// board, choosing a chain allocates nothing.
struct Scratch {
    Scratch() {
        for (auto* v : {&balls, &seen, &group, &fromLowest, &rest, &cleared, &blast})
            v->reserve(AutoPlayer::kPlanCapacity);
        // A walk, and one more for each special of a group that a walk may end on.
        walks.resize(8);
        for (auto& w : walks)
            w.reserve(AutoPlayer::kPlanCapacity);
        near.reserve(AutoPlayer::kPlanCapacity);
        visible.reserve(AutoPlayer::kPlanCapacity);
        diamondObjects.reserve(AutoPlayer::kPlanCapacity);
        diamonds.reserve(AutoPlayer::kPlanCapacity);
        knocked.reserve(AutoPlayer::kPlanCapacity);
        around.reserve(AutoPlayer::kPlanCapacity);
    }
    std::vector<IHighlightableComponent*> balls, seen, group, fromLowest, rest, cleared, blast;
    std::vector<std::vector<IHighlightableComponent*>> walks;
    std::vector<IColorableComponent*> near, visible;
    std::vector<Diamond*> diamondObjects;
    std::vector<Vector2> diamonds;
    std::vector<IDestroyableComponent*> knocked, around;
};

Scratch& Lists() {
    static Scratch s;
    return s;
}

/// The balls a chain of `color` begun on `start` could use, into `group`: touching balls of
/// that colour and wild ones, which link onwards as that colour.
void GroupOf(IHighlightableComponent* start, int color,
             std::vector<IHighlightableComponent*>& group) {
    group.clear();
    group.push_back(start);
    std::vector<IColorableComponent*>& near = Lists().near;
    for (size_t i = 0; i < group.size(); ++i) {
        const IColorableComponent* at = group[i]->iColorableComponent;
        at->GetNearMatches(at->color == -1 ? color : at->color, near);
        for (IColorableComponent* n : near) {
            auto* h =
                n->highlightable ? n->highlightable : n->GetComponent<IHighlightableComponent>();
            if (!Linkable(h) || std::find(group.begin(), group.end(), h) != group.end()) continue;
            if (color >= 0 && n->color >= 0 && n->color != color) continue;
            group.push_back(h);
        }
    }
}

/// The lowest ball of a group: a drag from there sweeps upwards over the rest.
IHighlightableComponent* Lowest(const std::vector<IHighlightableComponent*>& group) {
    return *std::min_element(group.begin(), group.end(), [](auto* a, auto* b) {
        return a->transform().position().y < b->transform().position().y;
    });
}

bool IsSpecial(const IHighlightableComponent* h) {
    return h->iExplodable || h->GetComponent<Multicolor>();
}

/// Orders a group as a walk from its ball `start`, into `path`: each next ball is the nearest
/// one not yet visited.
void Walk(const std::vector<IHighlightableComponent*>& group, size_t start,
          std::vector<IHighlightableComponent*>& path) {
    path.clear();
    if (group.empty()) return;
    std::vector<IHighlightableComponent*>& rest = Lists().rest;
    rest.assign(group.begin(), group.end());
    auto first = rest.begin() + static_cast<std::ptrdiff_t>(start);
    path.push_back(*first);
    rest.erase(first);
    while (!rest.empty()) {
        Vector2 at = path.back()->transform().position();
        auto next = std::min_element(rest.begin(), rest.end(), [&](auto* a, auto* b) {
            return Vector2::Distance(a->transform().position(), at) <
                   Vector2::Distance(b->transform().position(), at);
        });
        path.push_back(*next);
        rest.erase(next);
    }
}

/// One screen pixel from `a` towards `b`.
Vector2 Toward(Vector2 a, Vector2 b) {
    Vector2 d = b - a;
    return d.magnitude() > 1e-4f ? d.normalized() : Vector2{1, 0};
}

}  // namespace

void AutoPlayer::OnEnable() {
    // A drag, and the record of a level's chains, fit without growing in play.
    chosen_.reserve(kPlanCapacity);
    centres_.reserve(kPlanCapacity);
    plan_.reserve(2 * kPlanCapacity);
    chains_.reserve(kPlanCapacity);
    endedToken_ = SelectionManager::OnSelectionEnded.Subscribe([this] { RecordRelease(); });
    firedToken_ = SpecialFired::OnFired.Subscribe([this] { ++specialsFired_; });
    nextMoveToken_ = LevelManager::OnNextMove.Subscribe([this] { settled_ = true; });
    boosters_.Enable();
}

void AutoPlayer::OnDisable() {
    SelectionManager::OnSelectionEnded.Unsubscribe(endedToken_);
    LevelManager::OnNextMove.Unsubscribe(nextMoveToken_);
    SpecialFired::OnFired.Unsubscribe(firedToken_);
    boosters_.Disable();
}

bool AutoPlayer::LostBefore() const {
    const LevelManager* lm = LevelManager::Instance;
    return lm && std::any_of(campaign_.begin(), campaign_.end(), [lm](const CampaignEntry& e) {
               return e.level == lm->currentLevel && !e.won;
           });
}

void AutoPlayer::RecordRelease() {
    LevelManager* lm = LevelManager::Instance;
    if (!lm || lm->moveID() == lastMoveID_) return;
    lastMoveID_ = lm->moveID();
    settled_ = false;
    sinceRelease_ = 0;
    // Raised before the selection lists are emptied: the chain is still there to count.
    auto* selection = lm->GetComponent<SelectionManager>();
    chains_.push_back(selection ? static_cast<int>(selection->highlightedList.size()) : 0);
}

std::vector<IHighlightableComponent*> AutoPlayer::ChooseChain() {
    std::vector<IHighlightableComponent*> best;
    ChooseChain(best);
    return best;
}

void AutoPlayer::ChooseChain(std::vector<IHighlightableComponent*>& best) {
    best.clear();
    float bestValue = 0.0f;
    Scratch& l = Lists();
    l.seen.clear();
    l.diamonds.clear();
    GameObject::FindObjectsOfType(l.diamondObjects);
    for (Diamond* d : l.diamondObjects)
        if (!d->IsCollected()) l.diamonds.push_back(d->transform().position());
    GameObject::FindObjectsOfType(l.balls);
    std::vector<IHighlightableComponent*>& group = l.group;
    for (auto* h : l.balls) {
        if (!Linkable(h) || h->iColorableComponent->color < 0) continue;
        if (std::find(l.seen.begin(), l.seen.end(), h) != l.seen.end()) continue;
        const int color = h->iColorableComponent->color;
        GroupOf(h, color, group);
        l.seen.insert(l.seen.end(), group.begin(), group.end());
        if (group.size() < 3) continue;
        // The game links what the first touched ball reaches, and reach is not always mutual
        // (a box reaches further than a ball): the group is taken again from where the drag
        // starts, and from its own first ball when that leaves too little.
        GroupOf(Lowest(group), color, l.fromLowest);
        if (l.fromLowest.size() >= 3) group.swap(l.fromLowest);
        const float base = static_cast<float>(group.size()) + TargetValue(group, l.diamonds);
        // The specials fire where the chain ends: from the end of the usual walk, or from the
        // special itself when the walk is turned round to finish on it.
        size_t walks = 0;
        auto nextWalk = [&]() -> std::vector<IHighlightableComponent*>& {
            if (l.walks.size() <= walks) l.walks.emplace_back();
            return l.walks[walks++];
        };
        Walk(group, 0, nextWalk());
        for (size_t i = 0; i < group.size(); ++i)
            if (IsSpecial(group[i])) {
                std::vector<IHighlightableComponent*>& toSpecial = nextWalk();
                Walk(group, i, toSpecial);
                std::reverse(toSpecial.begin(), toSpecial.end());
            }
        for (size_t w = 0; w < walks; ++w) {
            const float value = base + BlastValue(l.walks[w]);
            if (value > bestValue) {
                bestValue = value;
                best.assign(l.walks[w].begin(), l.walks[w].end());
            }
        }
    }
}

float AutoPlayer::BlastValue(const std::vector<IHighlightableComponent*>& chain) {
    if (chain.empty()) return 0.0f;
    const Vector3 end = chain.back()->transform().position();
    Scratch& l = Lists();
    std::vector<IHighlightableComponent*>& cleared = l.cleared;
    cleared.clear();
    auto add = [&](IHighlightableComponent* h) {
        if (h && std::find(chain.begin(), chain.end(), h) == chain.end() &&
            std::find(cleared.begin(), cleared.end(), h) == cleared.end())
            cleared.push_back(h);
    };
    int color = -1;
    for (auto* h : chain)
        if (h->iColorableComponent && h->iColorableComponent->color >= 0)
            color = h->iColorableComponent->color;
    for (auto* h : chain) {
        if (h->iExplodable) {
            h->iExplodable->CollectDestroyItems(end, l.blast);
            for (IHighlightableComponent* x : l.blast)
                add(x);
        } else if (h->GetComponent<Multicolor>() && Camera2DFollow::Instance) {
            Camera2DFollow::Instance->GetVisibleItems(l.visible);
            for (IColorableComponent* c : l.visible)
                if (c->color == color) add(c->highlightable);
        }
    }
    float value = 0.0f;
    for (auto* h : cleared)
        value += h->selectable ? kBlastValue : kKnockValue;
    return value;
}

float AutoPlayer::TargetValue(const std::vector<IHighlightableComponent*>& group,
                              const std::vector<Vector2>& diamonds) {
    // Obstacles the chain's pops would knock, by the game's own rule.
    std::vector<IDestroyableComponent*>& knocked = Lists().knocked;
    std::vector<IDestroyableComponent*>& around = Lists().around;
    knocked.clear();
    for (auto* h : group) {
        IDestroyableComponent::ObstaclesAround(h->transform().position(), around);
        for (IDestroyableComponent* d : around)
            if (std::find(knocked.begin(), knocked.end(), d) == knocked.end()) knocked.push_back(d);
    }
    float value = kKnockValue * static_cast<float>(knocked.size());
    // Balls between a diamond and the way it falls: popping them lets it down.
    const float down = Camera2DFollow::direction;
    for (Vector2 d : diamonds) {
        float under = 0.0f;
        for (auto* h : group) {
            Vector2 p = h->transform().position();
            if (std::fabs(p.x - d.x) < kUnderWidth && (d.y - p.y) * down > 0.0f) under += 1.0f;
        }
        value += kUnderValue * std::min(under, kUnderCap);
    }
    return value;
}

void AutoPlayer::Tap(Vector2 screen) {
    Input::InjectTouchBegan(kFinger, screen);
    tapAt_ = screen;
    tapPending_ = true;
}

bool AutoPlayer::TapButton(const std::string& menu, const std::string& button, int afterFrames) {
    GameObject* global = GameObject::FindIncludingInactive("CanvasGlobal");
    GameObject* g = global ? global->Find(menu + "/" + button) : nullptr;
    auto* rect = g && g->activeInHierarchy() ? g->GetComponent<RectTransform>() : nullptr;
    if (!rect || menuFrames_ < afterFrames) return false;
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    menuFrames_ = 0;
    return true;
}

void AutoPlayer::Record(bool won) {
    if (recorded_) return;
    recorded_ = true;
    LevelManager* lm = LevelManager::Instance;
    auto* records = Core::Currency::LoadedRecords();
    CampaignEntry e;
    e.level = lm ? lm->currentLevel : 0;
    e.won = won;
    e.stars = lm ? lm->stars : 0;
    e.score = LevelManager::Score;
    e.hearts = records ? records->UserInventory.HeartCounter : 0;
    int before = 0;
    for (const CampaignEntry& entry : campaign_)
        before += entry.boostersUsed;
    e.boostersUsed = boosters_.boostersUsed() - before;
    campaign_.push_back(e);
    // A replay of a lost level is the same level played on: the count is of levels passed.
    int passed = 0;
    for (const CampaignEntry& entry : campaign_)
        if (entry.won) ++passed;
    if (passed >= campaignLevels || (!won && e.hearts < 1)) campaignDone_ = true;
}

void AutoPlayer::AnswerOffer(const std::string& menu) {
    LevelManager* lm = LevelManager::Instance;
    auto* records = Core::Currency::LoadedRecords();
    if (!lm) return;
    const int left = lm->TotalCollect() - lm->TargetDiamonds();
    const double coins = records ? records->User.Coins : 0;
    const double price = records ? records->GameRemoteConfig.MovesItemPrice : 0;
    int bought = 0;
    for (const auto& o : offers_)
        bought += o.choice == "buy";
    const bool buy = records && coins >= price && left <= kNearlyWon && bought < kMaxPurchases;
    if (TapButton(menu, buy ? "Image/BtnBuy" : "Image/BtnClose", kOfferFrames))
        offers_.push_back({left, coins, buy ? "buy" : "give up"});
}

bool AutoPlayer::DriveScreens() {
    if (tapPending_) {
        Input::InjectTouchEnded(kFinger, tapAt_);
        tapPending_ = false;
        return true;
    }
    const std::string& scene = SceneManager::activeSceneName();
    if (scene != sceneInView_) {
        sceneInView_ = scene;
        sceneFrames_ = 0;
        recorded_ = false;
        lastMoveID_ = 0;
        settled_ = true;
    }
    ++sceneFrames_;
    // A house ad over everything: watched until its close button shows, then closed.
    if (auto* ad = Core::Platform::AdsBase::Scripts::HouseAdScreen::Current) {
        if (ad->closable())
            if (GameObject* close = ad->gameObject()->Find("BtnClose")) {
                Vector3 corners[4];
                close->GetComponent<RectTransform>()->GetWorldCorners(corners);
                Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
            }
        return true;
    }
    // The menu on top, if any.
    GameObject* global = GameObject::FindIncludingInactive("CanvasGlobal");
    std::string menu;
    if (global)
        for (const auto& child : global->children())
            if (child->activeSelf() && child->name() != "Loading") menu = child->name();
    menuFrames_ = menu == menuInView_ ? menuFrames_ + 1 : 0;
    menuInView_ = menu;
    // A level replayed in the same scene: its result is a new one.
    if (menu.empty() && LevelManager::Instance &&
        LevelManager::Instance->gameStatus() == GameState::Playing)
        recorded_ = false;
    if (menu == "Tutorial") return TapButton(menu, "Image/BtnOk", kMenuFrames) || true;
    // The reward pop-up closes by itself; tapping through it would land on the board or the map.
    if (menu == "RewardClaimedDialog") return true;
    if (menu == "OutOfMovesDialog") {
        AnswerOffer(menu);
        return true;
    }
    if (menu == "ShopDialog") {
        TapButton(menu, BotBoosters::ShopButton(), kMenuFrames);
        return true;
    }
    if (campaignLevels <= 0 || campaignDone_) return !menu.empty();
    if (menu == "MenuComplete") {
        Record(true);
        if (!campaignDone_) TapButton(menu, "Image/BtnNext", kWinMenuFrames);
        return true;
    }
    if (menu == "MenuFailed") {
        Record(false);
        // With pre-level boosters to tick, the replay goes through the map and its menu.
        if (!campaignDone_)
            TapButton(menu, BotBoosters::ReplayThroughMenu() ? "Image/BtnMap" : "Image/BtnAgain",
                      kMenuFrames);
        return true;
    }
    if (menu == "MenuPreGameOver") {
        // No coins spent on going on: the bot takes the loss and tries again.
        TapButton(menu, "Image/BtnNo", kMenuFrames);
        return true;
    }
    if (menu == "MenuPlay") {
        const std::string tick = BotBoosters::PreLevelTick(LostBefore());
        TapButton(menu, tick.empty() ? "Image/BtnPlay" : tick, kMenuFrames);
        return true;
    }
    if (!menu.empty()) {
        // Any other dialog (a rating prompt, a notice of the last level): closed.
        TapButton(menu, "Image/BtnClose", kMenuFrames);
        return true;
    }
    LevelsMap* map = scene == "map" ? LevelsMap::instance() : nullptr;
    if (!map) return scene != "map" && !scene.starts_with("level");
    if (rewards_.Drive([this](Vector2 at) { Tap(at); })) return true;
    Camera* cam = Camera::main();
    const bool walking = map->WaypointsMover && map->WaypointsMover->isRunning();
    if (walking || !cam || sceneFrames_ < kMapFrames) return true;
    if (MapLevel* marker = map->GetLevel(map->GetLastestReachedLevel())) {
        const Vector3 s = cam->WorldToScreenPoint(marker->transform().position());
        Tap({s.x, s.y});
        sceneFrames_ = 0;
    }
    return true;
}

void AutoPlayer::Update() {
    if (DriveScreens()) {
        if (dragging_) Input::InjectTouchCanceled(kFinger);
        dragging_ = false;
        return;
    }
    LevelManager* lm = LevelManager::Instance;
    Camera* cam = Camera::main();
    if (lm && lm->gameStatus() == GameState::PreWinAnimations && scoreBeforeBonus_ < 0)
        scoreBeforeBonus_ = LevelManager::Score;
    if (!lm || !cam || lm->gameStatus() != GameState::Playing) {
        if (dragging_) Input::InjectTouchCanceled(kFinger);
        dragging_ = false;
        calm_ = 0;
        return;
    }
    if (dragging_) {
        if (step_ < plan_.size()) {
            Input::InjectTouchMoved(kFinger, plan_[step_++]);
        } else {
            Input::InjectTouchEnded(kFinger, plan_.back());
            dragging_ = false;
            calm_ = 0;
        }
        return;
    }
    // The game's settle signal, or failing that a generous wait: the bot never stalls.
    ++sinceRelease_;
    calm_ = settled_ || sinceRelease_ > kMaxWaitFrames ? calm_ + 1 : 0;
    const bool calm = calm_ >= kCalmFrames;
    std::vector<IHighlightableComponent*>& chain = chosen_;
    chain.clear();
    if (calm && lm->Limit() > 0) ChooseChain(chain);
    if (auto at = boosters_.InPlayTap(calm, !chain.empty())) {
        Tap(*at);
        return;
    }
    if (chain.empty()) return;
    plan_.clear();
    centres_.clear();
    for (auto* h : chain) {
        Vector3 s = cam->WorldToScreenPoint(h->transform().position());
        centres_.push_back({s.x, s.y});
    }
    // Two points on each ball: the finger rests on it a moment, as a player's does, so it
    // becomes the last dragged ball. Every step points along the path: the game looks a little
    // ahead of the finger, and a wiggle sideways would show it a ball off the chain.
    plan_.push_back(centres_[0]);
    if (centres_.size() > 1) plan_.push_back(centres_[0] + Toward(centres_[0], centres_[1]));
    for (size_t i = 1; i < centres_.size(); ++i) {
        plan_.push_back(centres_[i] - Toward(centres_[i - 1], centres_[i]));
        plan_.push_back(centres_[i]);
    }
    step_ = 1;
    dragging_ = true;
    Input::InjectTouchBegan(kFinger, plan_.front());
}
