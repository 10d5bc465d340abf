/*
 * Ties the names in the stage-event layouts to the members of the screen's components and
 * registers the readers that fill them. The field lists say which members a layout may set, and
 * the registration call hands those types to the layout loader. It has to run before
 * MakeStageEventView, which instantiates the layout and looks for the filled view at its root.
 */
#include "run_ui/stage_event/stage_event_layout_readers.h"

#include "kit/ui/interaction_layout_readers.h"
#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/list/virtual_list.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "run_ui/stage_event/container_choice.h"
#include "run_ui/stage_event/container_dialogue.h"
#include "run_ui/stage_event/container_illust.h"
#include "run_ui/stage_event/dialogue_outcome_collection.h"
#include "run_ui/stage_event/stage_event_view.h"
#include "tutorial/cursors/cursor_layout_readers.h"
#include "widgets/actor_dialogue.h"
#include "widgets/control_layout_readers.h"
#include "widgets/item_icon_element.h"
#include "widgets/item_widget_layout_readers.h"
#include "widgets/stat_collection.h"
#include "widgets/widget_layout_readers.h"

namespace Game::RunUI {

// The full-path form is used here because canvasGroup sits on the view itself while the rest sit
// in its settings; the lists that name settings members alone use the shorter form.
LAYOUT_FIELDS(StageEventView, settings.containerIllust, settings.containerDialogue, settings.containerChoice,
              settings.containerFortune, settings.alchemistButton, canvasGroup)
LAYOUT_SETTINGS(ContainerIllust, imageIllustrate, imageIllustFrame, skeletonChest, imageChestEmpty,
                skeletonActor)
LAYOUT_SETTINGS(ContainerFortune, rectContent, rectLucky, rectBad, rectGlowTextLucky, particleLucky,
                alphaContent, alphaParticle)
LAYOUT_SETTINGS(ContainerDialogue, cellDialoguePrefab, nextDayHeaderPrefab, scroller, titles)
LAYOUT_SETTINGS(DialogueElement, layoutElement, narratorDialogue, actorDialogue)
LAYOUT_SETTINGS(NarratorDialogue, rectContent, rectText, rectStat, rectItemRewards, containerBackground,
                iconFortuneLucky, descriptionText, statCollection, itemCollection, alphaContainer)
LAYOUT_SETTINGS(NextDayHeader, headerText, rectDivider)
LAYOUT_SETTINGS(DialogueOutcomeCollection, rectContent, rectTitlePositive, rectTitleNegative, rectDetail,
                itemPrefab)
LAYOUT_SETTINGS(ContainerChoice, alphaContainer, choiceCollections)
LAYOUT_SETTINGS(ChoiceCollection, rectContent, alphaContent, elements)
LAYOUT_SETTINGS(ChoiceElement, rectContent, btnOnClick, backgroundChoice, titleText, desText, iconChoice,
                statCollection)
LAYOUT_FIELDS(ChoiceStatElement, settings.rectContent, settings.alphaContent, settings.title, iconModifier)

void RegisterStageEventLayoutReaders() {
    // The kit's, the widgets' and the tutorial cursor's readers go in as well, so a caller needs
    // this one call before making the screen.
    Quendar::Core::Utils::RegisterInteractionLayoutReaders();
    Widgets::RegisterWidgetLayoutReaders();
    Widgets::RegisterControlLayoutReaders();
    Widgets::RegisterItemWidgetLayoutReaders();
    Tutorial::RegisterCursorLayoutReaders();
    // The types here match the field lists above one for one. A new component needs both: its
    // list, and its name in this call.
    platform::RegisterLayoutReaders<StageEventView, ContainerIllust, ContainerFortune, ContainerDialogue,
                                    DialogueElement, NarratorDialogue, NextDayHeader,
                                    DialogueOutcomeCollection, ContainerChoice, ChoiceCollection,
                                    ChoiceElement, ChoiceStatElement>();
}

}  // namespace Game::RunUI
