/*
 * Copies released chains into a queue and pops them one per Run. Queue fills a Move, reusing one
 * from spare_ when it can; Run takes the oldest, makes the bonus ball, fires the gathered
 * specials, hits the chain, reports the score and waits for the board to settle before EndMove.
 * The Move then returns to spare_ with its lists' memory. Pool generations stored by Queue tell
 * Run whether a pooled ball is still the one that was released.
 */
#include "board/PopSequence.h"

#include <memory>

#include "board/IColorableComponent.h"
#include "board/IDestroyableComponent.h"
#include "board/Item.h"
#include "board/WaitWhileFall.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "utility/BannerTween.h"

using namespace engine;

PopSequence::PopSequence(Session& session, const std::vector<Ref<GameObject>>& praiseWords)
    : session_(session), praiseWords_(praiseWords) {
    pending_.reserve(kMovesAtOnce);
    spare_.reserve(kMovesAtOnce);
}

void PopSequence::Queue(DraggedChain& chain, StripeKind badgeKind) {
    Move move;
    if (!spare_.empty()) {
        move = std::move(spare_.back());
        spare_.pop_back();
    }
    const DraggedChain::Members& members = chain.destroyAnyway();
    // A reused Move still holds its last chain, so the list is emptied before it is filled.
    move.chain.clear();
    // Room for a chain across the board, made once for each move kept.
    move.chain.reserve(kChainRoom);
    move.gathered.reserve(kChainRoom);
    // The generation is taken now, since the ball may go back to the pool before its turn.
    for (const auto& d : members)
        move.chain.push_back({d, d ? d->poolGeneration : 0});
    move.gathered.assign(chain.gatheredTypes().begin(), chain.gatheredTypes().end());
    move.lastDragged = chain.lastDraggedItem();
    move.stripeKind = BonusStripeKind(static_cast<int>(move.chain.size()), badgeKind);
    // Comes after the copies, because they are read from this same chain.
    chain.ClearDestroy();
    pending_.push_back(std::move(move));
}

StripeKind PopSequence::BonusStripeKind(int chainSize, StripeKind badgeKind) {
    if (chainSize >= 12) return StripeKind::Star;
    if (chainSize >= 9) return StripeKind::Cross;
    return badgeKind;
}

Routine PopSequence::Run() {
    if (pending_.empty()) co_return;
    Move move = std::move(pending_.front());
    // Removed before the first wait, so another Run started meanwhile takes the next release and
    // not this one.
    pending_.erase(pending_.begin());
    co_await WaitForSeconds(0.1f);
    const int combo = static_cast<int>(move.chain.size());
    auto current = [](const Move::Entry& e) -> IDestroyableComponent* {
        IDestroyableComponent* d = e.item.get();
        // A ball popped meanwhile and placed again is a different ball now.
        return d && d->poolGeneration == e.poolGeneration ? d : nullptr;
    };
    // The bonus is made before the hits start; without a last dragged ball the chain's last one
    // takes its place, if it has not been reused.
    if (combo > 5) {
        if (!move.lastDragged)
            if (IDestroyableComponent* last = current(move.chain.back()))
                move.lastDragged = last->GetComponent<IColorableComponent>();
        if (move.lastDragged)
            if (auto* item = move.lastDragged->GetComponent<Item>())
                item->ChangeType("striped", move.stripeKind);
    }
    if (move.lastDragged) FireGathered(move.gathered, move.lastDragged->transform().position());
    int sum = 0;
    Vector3 lastPos = move.lastDragged ? move.lastDragged->transform().position() : Vector3{};
    for (const auto& entry : move.chain) {
        co_await WaitForSeconds(0.03f);
        IDestroyableComponent* d = entry.item.get();
        if (!d) continue;
        // A ball reused since the release still counts in the score but is not hit.
        sum += d->score;
        lastPos = d->transform().position();
        if (!current(entry)) continue;
        const Vector2 from =
            move.lastDragged ? move.lastDragged->transform().position() : d->transform().position();
        d->Hit(from, true, true);
    }
    // Seven balls worth 10 each give 70 * 7 = 490.
    const int total = sum * combo;
    session_.AddScore(total);
    if (combo > 0) session_.ShowScore(total, lastPos);
    if (session_.ShowsPraise()) ShowPraise(combo);
    co_await EndOfFrame();
    session_.ReleaseTouches();
    co_await WaitForShared(WaitWhileFall::Begin());
    // Touches were released before the wait, so a new drag may be under way; the call names this
    // move's ball.
    if (DraggedChain* chain = session_.draggedChain())
        chain->ForgetLastDragged(move.lastDragged.get());
    Debug::Log("Invoke Generate");
    session_.EndMove();
    spare_.push_back(std::move(move));
}

void PopSequence::ShowPraise(int combo) {
    int word = -1;
    if (combo >= kPraiseCombo[2])
        word = 2;
    else if (combo >= kPraiseCombo[1])
        word = 1;
    else if (combo >= kPraiseCombo[0])
        word = 0;
    // Under six balls word stays -1 and no praise shows; a missing or null praise object is passed
    // over too.
    if (word < 0 || word >= static_cast<int>(praiseWords_.size()) || !praiseWords_[word]) return;
    Utility::BannerTween::PopInThenHide(praiseWords_[static_cast<size_t>(word)].get(), 0.3f, 0.35f,
                                        1.1f);
}

void PopSequence::FireGathered(const DraggedChain::Members& gathered, Vector2 pos) {
    for (const auto& d : gathered)
        if (d) d->Hit(pos, true, true);
}
