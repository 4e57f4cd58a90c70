/*
 * Chooses a text by the name of its own game object and writes it to the Text beside it. OnEnable
 * finds that Text and writes at once; Update then adds up frame time and calls UpdateCount when
 * the interval is full. The values are read from LevelManager and InitScript at each refresh.
 */
#include "session/Counter_.h"

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "session/InitScript.h"
#include "session/LevelManager.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(Counter_)

void Counter_::OnEnable() {
    txt_ = gameObject()->GetComponent<Text>();
    lastTime_ = 0.0f;
    UpdateCount();
}

void Counter_::Update() {
    lastTime_ += Time::deltaTime;
    if (lastTime_ < RefreshSeconds) return;
    lastTime_ = 0.0f;
    UpdateCount();
}

void Counter_::UpdateCount() {
    LevelManager* lm = LevelManager::Instance;
    if (!lm || !txt_) return;
    const std::string& name = gameObject()->name();
    std::string shown;
    if (name == "Level") {
        shown = "LEVEL " + std::to_string(lm->currentLevel);
    } else if (name == "TargetDiamonds") {
        // What is left to collect, held at zero: 10 in total with TargetDiamonds at 4 shows 6, and
        // at 12 shows 0 rather than -2.
        shown = std::to_string(std::max(0, lm->TotalCollect() - lm->TargetDiamonds()));
    } else if (name == "TargetDescription1") {
        shown = std::to_string(lm->TotalCollect());
    } else if (name == "Lifes") {
        shown = std::to_string(InitScript::Instance ? InitScript::Instance->GetLife() : 0);
    } else if (name == "Gems") {
        shown = std::to_string(static_cast<long long>(InitScript::Coins));
    } else if (name == "LabelKeepPlay") {
        shown = lm->limitType == LIMIT::TIME
                    ? "GET + " + std::to_string(lm->ExtraFailedSecs) + " secs"
                    : "GET + " + std::to_string(lm->ExtraFailedMoves) + " moves";
    } else {
        // An element with an unlisted name keeps the text it has.
        return;
    }
    if (txt_->text() != shown) txt_->SetText(shown);
}
