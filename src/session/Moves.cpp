/*
 * Copies the session's moves left into the Text on its own object. OnEnable and the timed Update
 * both go through Show, which needs a session, the name "Limit" and a level limited by moves.
 */
#include "session/Moves.h"

#include <string>

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "session/LevelManager.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(Moves)

namespace {
constexpr Color kGold{215.0f / 255.0f, 189.0f / 255.0f, 0.0f, 1.0f};
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
}  // namespace

void Moves::OnEnable() {
    txt_ = gameObject()->GetComponent<Text>();
    timer_ = 0.0f;
    // Forgets the last count, so re-enabling writes the text even when the count is unchanged.
    shown_ = -1;
    Show();
}

void Moves::Update() {
    timer_ += Time::deltaTime;
    if (timer_ < interval) return;
    timer_ = 0.0f;
    Show();
}

void Moves::Show() {
    LevelManager* lm = LevelManager::Instance;
    if (!lm || !txt_ || gameObject()->name() != "Limit" || lm->limitType != LIMIT::MOVES) return;
    const int limit = lm->Limit();
    alert = limit < AlertBelow;
    txt_->SetColor(alert ? kRed : kGold);
    if (limit == shown_) return;
    shown_ = limit;
    txt_->SetText(std::to_string(limit));
}
