/*
 * Supplies the default icon lookup, handing the concrete reward's SpritePath to the loader.
 */
#include "economy/currency/IReward.h"

#include "engine/render/Sprite.h"

namespace Core::Currency {

std::shared_ptr<engine::Sprite> IReward::GetSprite() const {
    return engine::Sprite::Load(SpritePath());
}

}  // namespace Core::Currency
