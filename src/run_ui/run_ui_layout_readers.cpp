#include "run_ui/run_ui_layout_readers.h"

#include <string>

#include "claw_machine/machine/portal.h"
#include "platform/exception.h"
#include "platform/layout/layout_loader.h"
#include "platform/layout/layout_parts.h"
#include "platform/layout/layout_reader.h"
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

namespace Game::RunUI {

namespace {

using platform::BindPart;
using platform::BindParts;
using platform::ComponentEntry;

void ReadCombatView(const ComponentEntry& e) {
    auto& s = e.node.AddComponent<CombatView>()->settings;
    BindPart(e, "runProgressText", s.runProgressText);
    BindPart(e, "btnInventory", s.btnInventory);
    BindPart(e, "tokenQueue", s.tokenQueue);
    BindPart(e, "tokenPortal", s.tokenPortal);
    BindPart(e, "itemQueueCollection", s.itemQueueCollection);
    BindPart(e, "itemPortal", s.itemPortal);
}

void ReadTokenQueueCollection(const ComponentEntry& e) {
    auto* queue = e.node.AddComponent<TokenQueueCollection>();
    BindPart(e, "container", queue->container);
    BindPart(e, "elementPrefab", queue->elementPrefab);
    BindParts(e, "elements", queue->elements);
    auto& s = queue->settings;
    BindPart(e, "dropRect", s.dropRect);
    BindPart(e, "startRect", s.startRect);
    BindPart(e, "endRect", s.endRect);
    BindPart(e, "useRect", s.useRect);
    s.minDurationBeforeSpawnOtherItems =
        e.Float("minDurationBeforeSpawnOtherItems", s.minDurationBeforeSpawnOtherItems);
    ReadElementQueueConfig(e, s.config);
}

void ReadTokenQueueElement(const ComponentEntry& e) {
    BindPart(e, "image", e.node.AddComponent<TokenQueueElement>()->settings.image);
}

void ReadPortal(const ComponentEntry& e) {
    auto* animator = e.node.GetComponent<platform::Animator>();
    if (!animator) animator = e.node.AddComponent<platform::Animator>();
    Portal::Settings s;
    s.animator = animator;
    s.transitionDuration = e.Float("transitionDuration", s.transitionDuration);
    if (s.transitionDuration < 0) e.Fail("transitionDuration is below 0");
    e.node.AddComponent<Portal>(s);
}

}  // namespace

void RegisterRunUiLayoutReaders() {
    using platform::LayoutLoader;
    // The combat view's item queue.
    Widgets::RegisterItemWidgetLayoutReaders();
    LayoutLoader::RegisterReader("CombatView", ReadCombatView);
    LayoutLoader::RegisterReader("EmptyView",
                                 [](const ComponentEntry& e) { e.node.AddComponent<EmptyView>(); });
    LayoutLoader::RegisterReader("TokenQueueCollection", ReadTokenQueueCollection);
    LayoutLoader::RegisterReader("TokenQueueElement", ReadTokenQueueElement);
    LayoutLoader::RegisterReader("Portal", ReadPortal);
}

ICombatView* MakeCombatView(platform::GameObject& parent) {
    platform::GameObject* made = platform::LayoutLoader::Instantiate(kCombatViewAddress, &parent);
    auto* view = made->GetComponent<CombatView>();
    if (!view) {
        platform::GameObject::Destroy(made);
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        std::string(kCombatViewAddress) + " has no CombatView at its root.");
    }
    return view;
}

}  // namespace Game::RunUI
