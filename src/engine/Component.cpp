/*
 * Ties a component's switch, stay counts and routines to its object and the World, which runs the
 * enable and disable work.
 */
#include "engine/Component.h"

#include "engine/World.h"

namespace engine {

Component::~Component() {
    Routines::StopAll(this);
}

Transform& Component::transform() const {
    return gameObject_->transform();
}

// While the World is building, or before an object owns the component, only the flag changes and
// no hook runs.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!gameObject_ || World::Get().building) return;
    if (!gameObject_->activeInHierarchy()) return;
    if (enabled) {
        World::Get().EnableComponent(this);
    } else {
        World::Get().DisableComponent(this);
    }
}

void Component::IgnoreStays(std::uint8_t kind) {
    if (staysIgnored_ & kind) return;
    // CountStayListener reads the current mask, so the component is taken out under the old one
    // and put back under the new. Ignoring collision stays from mask 0 moves its share from (1, 1)
    // to (0, 1).
    if (gameObject_) gameObject_->CountStayListener(this, -1);
    staysIgnored_ |= kind;
    if (gameObject_) gameObject_->CountStayListener(this, 1);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyPending_ && gameObject_ && gameObject_->activeInHierarchy();
}

// Only the object's activity counts here: a disabled component on an active object still starts
// routines.
RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy())
        return {};  // inactive owners run nothing
    return Routines::Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    Routines::Stop(handle);
}
void Component::StopAllCoroutines() {
    Routines::StopAll(this);
}

}  // namespace engine
