/*
 * Describes to the layout loader how the run's screen components are filled from layout data, and
 * builds the combat view from its layout. Field lists name the properties each component takes,
 * while hook functions add the checks and lookups that a plain list cannot express.
 * RegisterRunUiLayoutReaders hands all of this to the loader, so it has to run before
 * MakeCombatView instantiates a layout that uses these components.
 */
#include "run_ui/run_ui_layout_readers.h"

#include <string>

#include "claw_machine/machine/portal.h"
#include "platform/exception.h"
#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/animator.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "run_ui/combat_view.h"
#include "run_ui/token_queue_collection.h"
#include "run_ui/token_queue_element.h"
#include "widgets/item_queue_collection.h"
#include "widgets/item_widget_layout_readers.h"
#include "widgets/queue/element_queue.h"

namespace Game {

// The portal plays through the animator on its own node, added when the layout gave none.
void ReadPortalAnimator(const platform::ComponentEntry& e, Portal::Settings& s) {
    s.animator = e.node.GetComponent<platform::Animator>();
    if (!s.animator) s.animator = e.node.AddComponent<platform::Animator>();
    // Zero is accepted; only a negative duration such as -0.5 is reported against the entry.
    if (s.transitionDuration < 0) e.Fail("transitionDuration is below 0");
}
LAYOUT_FIELDS(Portal::Settings, transitionDuration)
LAYOUT_MORE(Portal::Settings, ReadPortalAnimator)

}  // namespace Game

namespace Game::RunUI {

LAYOUT_SETTINGS(CombatView, runProgressText, btnInventory, tokenQueue, tokenPortal, itemQueueCollection,
                itemPortal)
LAYOUT_FIELDS(EmptyView)

LAYOUT_FIELDS(TokenQueueCollection, container, elementPrefab, elements, settings.dropRect, settings.startRect,
              settings.endRect, settings.useRect, settings.minDurationBeforeSpawnOtherItems,
              ELEMENT_QUEUE_LAYOUT_FIELDS)
LAYOUT_MORE(TokenQueueCollection, CheckQueueSpeeds<TokenQueueCollection>)
LAYOUT_SETTINGS(TokenQueueElement, image)

void RegisterRunUiLayoutReaders() {
    // The combat view's item queue.
    Widgets::RegisterItemWidgetLayoutReaders();
    platform::RegisterLayoutReaders<CombatView, EmptyView, TokenQueueCollection, TokenQueueElement>();
    // Portal is registered by name through its Settings type, so the field list and the animator
    // hook above work on Portal::Settings and not on the component.
    platform::LayoutLoader::RegisterReader("Portal",
                                           platform::ReadComponentFromSettings<Portal, Portal::Settings>);
}

ICombatView* MakeCombatView(platform::GameObject& parent) {
    platform::GameObject* made = platform::LayoutLoader::Instantiate(kCombatViewAddress, &parent);
    auto* view = made->GetComponent<CombatView>();
    if (!view) {
        // The half-built object already hangs under the parent, so it is destroyed before the
        // throw; otherwise each failed call would leave a stray node there.
        platform::GameObject::Destroy(made);
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        std::string(kCombatViewAddress) + " has no CombatView at its root.");
    }
    return view;
}

}  // namespace Game::RunUI
