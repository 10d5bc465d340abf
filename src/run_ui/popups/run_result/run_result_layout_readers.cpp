/*
 * Makes the popup and its level bars loadable from a layout: the two LAYOUT_SETTINGS lists tie
 * layout fields to settings members, and the registration function hands both types to the layout
 * system. It has to run before a layout holding these components is loaded.
 */
#include "run_ui/popups/run_result/run_result_layout_readers.h"

#include "platform/layout/layout_fields.h"
#include "platform/particles/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "run_ui/popups/run_result/container_progress.h"
#include "run_ui/popups/run_result/run_result_popup.h"
#include "widgets/container_economy.h"
#include "widgets/economy_layout_readers.h"

namespace Game::RunUI {

// A pair gives a nested member a flat key, so accountLevel.slider is read from "accountSlider".
// The four particle gradients of RunResultPopup are not listed, so they keep the defaults from its
// header.
LAYOUT_SETTINGS(RunResultPopup, alphaPopup, imageBackground, imageOutcome, imageLabelOutcome, decorWinState,
                containerEconomy, containerProgress, textChapter, textTitleSurvived, textSurvived,
                textTitleRecord, textRecord, btnRecord, btnBack, starEffect, sparksEffect)
LAYOUT_SETTINGS(ContainerProgress, playerPortrait, (accountLevel.slider, "accountSlider"),
                (accountLevel.textCurrent, "accountTextCurrent"),
                (accountLevel.textBonus, "accountTextBonus"), (accountLevel.textLevel, "accountTextLevel"),
                (classLevel.slider, "classSlider"), (classLevel.textCurrent, "classTextCurrent"),
                (classLevel.textBonus, "classTextBonus"), (classLevel.textLevel, "classTextLevel"),
                textTypeClass)

void RegisterRunResultLayoutReaders() {
    Widgets::RegisterEconomyLayoutReaders();
    platform::RegisterLayoutReaders<RunResultPopup, ContainerProgress>();
}

}  // namespace Game::RunUI
