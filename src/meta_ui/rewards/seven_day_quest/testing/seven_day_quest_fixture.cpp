/*
 * Brings up the event popup inside a test process and gives tests the means to drive and search
 * it. SetUp prepares process-wide services, the screen and the layout readers before it opens the
 * popup root, whose controller the lookups then use. Time moves in fixed frames through Step, so a
 * test has to step before it can see the effect of an action. TearDown closes the root first and
 * then resets the globals, so the next test starts afresh.
 */
#include "meta_ui/rewards/seven_day_quest/testing/seven_day_quest_fixture.h"

#include <stdexcept>

#include "kit/audio/g_audio.h"
#include "kit/ui/global_tooltip_controller.h"
#include "kit/ui/interaction_layout_readers.h"
#include "meta/rewards/resource_operations.h"
#include "meta_ui/rewards/announcements/announcements_layout_readers.h"
#include "meta_ui/rewards/seven_day_quest/seven_day_quest_layout_readers.h"
#include "meta_ui/widgets/meta_ui_widgets_layout_readers.h"
#include "navigation/common/common_layout_readers.h"
#include "navigation/navigation_layout_readers.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/screen.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "run/services/settings/audio_shortcut.h"
#include "widgets/widgets_layout_readers.h"

namespace Game::Frontend::UI::Popup::SevenDays::Testing {

void SevenDayQuestFixture::SetUp() {
    SevenDaysFixture::SetUp();
    EventApi().Initialize();
    // Day and tab presses play the click.
    GameSystem::Audio::AudioShortcut::Initialize(sound);
    // Takes CoreSfx from AudioShortcut, so it has to follow the Initialize call above.
    Quendar::Audio::GAudio::Initialize(GameSystem::Audio::AudioShortcut::CoreSfx);
    // A reward that cannot be claimed shows its tooltip.
    Quendar::Core::Utils::GlobalTooltipController::ResetForTesting();
    // Comes after the reset, so that a controller left by an earlier test in the same process does
    // not carry its state into this one.
    Quendar::Core::Utils::GlobalTooltipController::Initialize();
    // Size and font advance are set before the root opens, so its layout is worked out with them
    // from the start.
    platform::Screen::SetSize({1080, 2160});
    platform::UiSystem::Main().fonts().UseFixedAdvance();
    platform::AssetCatalogue::Main().SetRoot(std::string(CLAWRUN_SOURCE_DIR) + "/assets");
    // The readers have to be registered before OpenShippedRoot, which needs them to build the
    // components named in the layouts.
    Quendar::Core::Utils::RegisterInteractionLayoutReaders();
    Navigation::RegisterNavigationLayoutReaders();
    Navigation::Common::RegisterCommonLayoutReaders();
    Game::Widgets::RegisterWidgetsLayoutReaders();
    MetaUI::Widgets::RegisterMetaUiWidgetsLayoutReaders();
    RegisterAnnouncementsLayoutReaders();
    RegisterSevenDayQuestLayoutReaders();
    // A fatal failure inside returns from SetUp here and leaves controller null. GoogleTest then
    // skips the test body but still calls TearDown.
    ASSERT_NO_FATAL_FAILURE(shipped.OpenShippedRoot({Index::ObtainReward, Index::SevenDayQuest}));
    controller = shipped.controller;
}

void SevenDayQuestFixture::TearDown() {
    // One frame lets pending work run while the root still exists; the frame after the close does
    // the same for work the close set off, before the globals are reset.
    Step();
    shipped.CloseShippedRoot();
    Step();
    Quendar::Core::Utils::GlobalTooltipController::ResetForTesting();
    platform::LayoutLoader::ResetForTesting();
    Quendar::Audio::GAudio::ResetForTesting();
    GameSystem::Audio::AudioShortcut::ResetForTesting();
    SevenDaysFixture::TearDown();
}

void SevenDayQuestFixture::Step(int frames) {
    // Simulated time at 60 frames a second: 30 frames are half a second, however long they take to
    // run.
    platform::FrameLoop::Main().RunFrames(frames, 1.0 / 60.0);
}

SevenDayQuestPopup* SevenDayQuestFixture::Shown() const {
    SevenDayQuestPopup* popup = nullptr;
    controller->TryGetPopup(Index::SevenDayQuest, popup);
    return popup;
}

SevenDayQuestPopup* SevenDayQuestFixture::OpenPopup() {
    RetentionLayer::SevenDaysQuestSystems::Operations::OpenPopup(shipped.quit.Token());
    // 40 frames are about 0.67 seconds. If the popup is not up by then the result is null, so
    // callers should check it.
    Step(40);
    return Shown();
}

void SevenDayQuestFixture::TapNode(platform::GameObject& node) {
    // The rect is dereferenced unchecked, so the node must have a RectTransform.
    pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(&node)));
    Step(2);
}

platform::GameObject* SevenDayQuestFixture::Find(platform::GameObject* at, const std::string& name) {
    if (!at) return nullptr;
    if (at->name() == name) return at;
    for (size_t i = 0; i < at->childCount(); ++i)
        if (auto* found = Find(at->GetChild(i), name)) return found;
    return nullptr;
}

platform::GameObject& SevenDayQuestFixture::Named(const std::string& name) const {
    auto* popup = Shown();
    auto* found = popup ? Find(&popup->gameObject(), name) : nullptr;
    // A reference cannot stand for a missing node, so the failure is thrown with the name. A popup
    // that is not shown ends here too.
    if (!found) throw std::runtime_error("no node " + name);
    return *found;
}

std::vector<MissionElement*> SevenDayQuestFixture::MissionCells() const {
    std::vector<MissionElement*> cells;
    auto* popup = Shown();
    if (!popup) return cells;
    // Only active views are listed, so rows scrolled out of sight are missing; the cast drops
    // views of other types.
    for (auto* view : popup->containerMissions->scroller->ActiveCellViews())
        if (auto* cell = dynamic_cast<MissionElement*>(view)) cells.push_back(cell);
    return cells;
}

std::vector<RewardElement*> SevenDayQuestFixture::RewardCells() const {
    std::vector<RewardElement*> cells;
    auto* popup = Shown();
    if (!popup) return cells;
    for (auto* view : popup->containerRewards->scroller->ActiveCellViews())
        if (auto* cell = dynamic_cast<RewardElement*>(view)) cells.push_back(cell);
    return cells;
}

void SevenDayQuestFixture::OpenDays(int days) {
    // Stops at the number of stacks: with 15 stacks, OpenDays(20) sets 15. Only the status
    // changes; the clock stays where it is.
    for (int i = 0; i < days && static_cast<size_t>(i) < Record().questStacks.size(); ++i)
        Stack(i).status = Status::Active;
}

}  // namespace Game::Frontend::UI::Popup::SevenDays::Testing
