/*
 * Plays one ball's sounds through the shared SoundBase. Awake turns the clip names into loaded
 * clips, and the event methods pick from those lists, so names changed after Awake have no effect
 * on what plays. Link notes also hold waitSound up through a restartable timer.
 */
#include "board/ItemSound.h"

#include <algorithm>

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Rigidbody2D.h"
#include "shared/SoundBase.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(ItemSound)

namespace {
ItemSound::Clips Load(const std::vector<std::string>& names) {
    ItemSound::Clips out;
    // A name that fails to load is left out, so the clips after it move down one index.
    for (const auto& n : names)
        if (auto clip = AudioClip::Load(n)) out.push_back(std::move(clip));
    return out;
}
}  // namespace

void ItemSound::Awake() {
    rb = GetComponent<Rigidbody2D>();
    hitSounds = Load(hitSoundNames);
    selection = Load(selectionNames);
    destroySounds = Load(destroySoundNames);
    appearSounds = Load(appearSoundNames);
}

void ItemSound::Serialize(Fields& f) {
    f("hitSounds", hitSoundNames)("selection", selectionNames)("destroySounds", destroySoundNames)(
        "appearSounds", appearSoundNames);
}

SoundBase* ItemSound::Sound() {
    if (!soundBase) soundBase = SoundBase::Instance;
    return soundBase;
}

void ItemSound::SelectionSound(int i) {
    if (selection.empty()) return;
    // Long chains stay on the last note: with 5 clips, i = 7 gives 4, and a negative i gives 0.
    const int index = std::clamp(i, 0, static_cast<int>(selection.size()) - 1);
    if (SoundBase* s = Sound()) s->PlaySound(selection[static_cast<size_t>(index)]);
    // Stopping the old timer keeps waitSound up for its full time: notes at 0 s and 1.5 s hold it
    // until 3.5 s, not 2 s.
    if (waitRoutine_) StopCoroutine(waitRoutine_);
    waitRoutine_ = StartCoroutine(WaitSoundRoutine());
}

Routine ItemSound::WaitSoundRoutine() {
    waitSound = true;
    co_await WaitForSeconds(2.0f);
    waitSound = false;
}

void ItemSound::OnCollisionEnter2D(const Collision2D& /*collision*/) {
    if (!rb || rb->velocity().magnitude() <= kHitSpeed) return;
    if (SoundBase* s = Sound()) s->PlaySoundsRandom(hitSounds);
}

void ItemSound::DestroySound() {
    if (SoundBase* s = Sound()) s->PlaySoundsRandom(destroySounds);
}

void ItemSound::OnGetFromPool(Vector2 /*pos*/) {
    if (SoundBase* s = Sound()) s->PlaySoundsRandom(appearSounds);
}
