/*
 * Locks dragging on request and lets a coroutine lift the lock after a fixed pause and a wait for
 * the falling balls.
 */
#include "board/TouchBlocker.h"

#include "board/WaitWhileFall.h"
#include "engine/ComponentFactory.h"
#include "engine/Engine.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(TouchBlocker)

Event<> TouchBlocker::OnUnblocked;

namespace {
const ResetHook kReset{[] { TouchBlocker::OnUnblocked.Clear(); }};
}  // namespace

void TouchBlocker::SetBlocked(bool value) {
    dragBlocker = value;
    if (value) StartCoroutine(ReleaseWhenSettled());
}

Routine TouchBlocker::ReleaseWhenSettled() {
    co_await WaitForSeconds(1.0f);
    co_await WaitForShared(WaitWhileFall::Begin());
    // Cleared before the event, so a subscriber asking blocked() already gets false.
    dragBlocker = false;
    OnUnblocked.Invoke();
}
