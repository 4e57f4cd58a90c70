/*
 * Adds a title, a message and a star to the base dialog's panel, and holds the shared Instance
 * from Awake until OnDestroy.
 */
#include "economy/dialogs/BrokeTheGameDialog.h"

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "utility/SceneInstance.h"
#include "utility/UiBuilder.h"

using namespace engine;
using Utility::UiBuilder;

namespace Core::Common {

PONDLET_REGISTER_COMPONENT(BrokeTheGameDialog)

void BrokeTheGameDialog::Awake() {
    // Finds or lays out the panel; when the scene has no "Image", this call leads back to
    // BuildContent below.
    BaseDialog::Awake();
    Utility::SceneInstance::Claim(Instance, this);
}

void BrokeTheGameDialog::OnDestroy() {
    Utility::SceneInstance::Release(Instance, this);
}

void BrokeTheGameDialog::BuildContent(GameObject* panel) {
    BaseDialog::BuildContent(panel);
    UiBuilder::Label(panel, "Title", {0.5f, 1}, {0, -130}, {760, 110}, 72, "You did it!");
    UiBuilder::Label(panel, "Message", {0.5f, 0.5f}, {0, 0}, {760, 200}, 44,
                     "Every level is passed!");
    UiBuilder::Picture(panel, "Star", "Sprites/star", {0.5f, 0}, {0, 150}, {150, 150});
}

}  // namespace Core::Common
