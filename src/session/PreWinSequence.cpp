/*
 * Turns the moves left into striped balls, fires them for a bonus and hands the session its win.
 * PreWinAnimationsCor awaits each stage in turn, because the striped hits need the flowers to have
 * landed and the stored result needs the bonus. The flowers report back through OnFlowerLanded,
 * and two counters tell the sequence when the last one is in.
 */
#include "session/PreWinSequence.h"

#include "board/Camera2DFollow.h"
#include "board/IColorableComponent.h"
#include "board/IDestroyableComponent.h"
#include "board/Item.h"
#include "engine/GameObject.h"
#include "session/CrossSceneVariables.h"
#include "session/LevelManager.h"
#include "session/LevelResults.h"
#include "shared/SoundBase.h"
#include "specials/FlowerFly.h"
#include "utility/LinqUtils.h"

using namespace engine;

namespace {

constexpr float kBannerSeconds = 2.9f;
constexpr float kFlowerLaunchGap = 0.03f;
constexpr float kStripedHitGap = 0.03f;

void SetActiveIf(GameObject* g, bool active) {
    if (g) g->SetActive(active);
}

}  // namespace

PreWinSequence::PreWinSequence(LevelManager& session) : session_(session) {}

Routine PreWinSequence::PreWinAnimationsCor() {
    if (SoundBase::Instance && SoundBase::Instance->complete.size() > 1)
        SoundBase::Instance->PlaySound(SoundBase::Instance->complete[1]);
    GameObject* banner = nullptr;
    if (GameObject* canvas = GameObject::FindIncludingInactive("LevelUI"))
        banner = canvas->Find("Canvas/PreCompleteBanner");
    SetActiveIf(banner, true);
    co_await WaitForSeconds(kBannerSeconds);
    SetActiveIf(banner, false);
    co_await WaitForSeconds(1.0f);

    co_await PreWinFlowers();
    // With 10 moves and 6 visible balls the flowers use up 6, and this clears the other 4.
    session_.SetLimit(0);
    // flowersChosen_ is final here because the launching has finished. When no flower flew, 0 >= 0
    // lets the sequence go on at once.
    co_await WaitUntil([this] { return flowersLanded_ >= flowersChosen_; });
    co_await WaitForSeconds(0.5f);

    co_await PreWinStripedBonus();
    co_await WaitForSeconds(1.0f);

    // Stored after the striped bonus, so that Score already includes it.
    LevelResults::StoreWin(session_.currentLevel, session_.stars, LevelManager::Score);
    SetActiveIf(session_.LevelsMap.get(), true);
    CrossSceneVariables::win = true;
    session_.SetGameStatus(GameState::Win);
}

Routine PreWinSequence::PreWinFlowers() {
    std::vector<Ref<IColorableComponent>> visible;
    if (Camera2DFollow::Instance)
        for (IColorableComponent* item : Camera2DFollow::Instance->GetVisibleItems())
            visible.emplace_back(item);
    // The limit is read once here, before the loop below starts lowering it.
    const auto chosen = Utility::LinqUtils::TakeRandom(visible, session_.Limit());
    flowersLanded_ = 0;
    flowersChosen_ = 0;
    if (SoundBase::Instance)
        SoundBase::Instance->PlaySound(SoundBase::Instance->flowerFlyAfterComplete);
    for (const auto& item : chosen) {
        // Only flowers that really flew are counted, otherwise the wait for landings would never
        // end. The move is used up either way.
        if (item && LaunchFlower(item.get())) ++flowersChosen_;
        session_.SetLimit(session_.Limit() - 1);
        co_await WaitForSeconds(kFlowerLaunchGap);
    }
}

bool PreWinSequence::LaunchFlower(IColorableComponent* item) {
    return FlowerFly::LaunchFromMovesCounter(item);
}

void PreWinSequence::OnFlowerLanded(IColorableComponent* item) {
    // Counted before the null test, so a flower whose ball is gone still releases the waiting
    // sequence.
    ++flowersLanded_;
    if (!item) return;
    if (auto* ball = item->GetComponent<Item>()) ball->ChangeType("striped");
}

Routine PreWinSequence::PreWinStripedBonus() {
    std::vector<Ref<IDestroyableComponent>> destroyAnyway;
    // The tag also finds balls that were striped before the flowers flew. The list is fixed before
    // the first hit.
    for (GameObject* g : GameObject::FindGameObjectsWithTag("striped"))
        if (auto* d = g->GetComponent<IDestroyableComponent>()) destroyAnyway.emplace_back(d);
    int bonus = 0;
    for (const auto& entry : destroyAnyway) {
        // Time passes between hits, so a ball may be gone by its turn.
        if (!entry) continue;
        bonus += entry->score;
        // The hit comes from the last dragged ball, or from the struck ball's own position when
        // there is none.
        const Ref<IColorableComponent>& lastDragged = session_.lastDraggedItem();
        Vector2 from = lastDragged ? Vector2(lastDragged->transform().position())
                                   : Vector2(entry->transform().position());
        entry->Hit(from, true, true);
        co_await WaitForSeconds(kStripedHitGap);
    }
    // Three striped balls worth 60 each, all fired here, give 180 * 3 = 540.
    const int total = bonus * static_cast<int>(destroyAnyway.size());
    LevelManager::Score += total;
    GameObject* canvasGlobal = GameObject::FindIncludingInactive("CanvasGlobal");
    session_.PopupScore(total, canvasGlobal ? canvasGlobal->transform().position() : Vector3{});
}
