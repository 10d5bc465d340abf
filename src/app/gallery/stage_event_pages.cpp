// The stage-event screen from its shipped layout, three moments side by side: an illustrated
// narrator day with its gains and losses (items, a perk in its frame, a curse) and three choices
// on their art (one with its chances as stat rows with their arrows) under an actor's line, with
// the hint pointers over the choices; a chest day whose row is held back (darkened and shrunk)
// until the event releases it; and the lucky banner growing in with its sparkles. And the log of a
// run resumed after three days.
#include <memory>
#include <vector>

#include "app/gallery/gallery.h"
#include "app/gallery/pages.h"
#include "config/loader/loader.h"
#include "platform/assets/file_asset_store.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "run_ui/stage_event/container_choice.h"
#include "run_ui/stage_event/container_illust.h"
#include "run_ui/stage_event/stage_event_layout_readers.h"
#include "run_ui/stage_event/stage_event_view.h"
#include "stage_events/dialogue/dialogue_system.h"
#include "tutorial/cursors/cursor_controller.h"

namespace Game::App::Gallery {
namespace StageEventPage {

using Gameplay::StageEvents::DialogueChoiceType;
using Gameplay::StageEvents::DialogueState;
using Gameplay::StageEvents::DialogueSystem;
using Factory = DialogueSystem::Outcome::Factory;

constexpr int kWidth = 540, kHeight = 1080;

platform::GameObject* MakeRoot(const char* name, int width) {
    if (!Config::Loader::ItemConfig())
        Config::Loader::Install(Config::Loader::BuildSet(platform::FileAssetStore::Main()));
    RunUI::RegisterStageEventLayoutReaders();
    platform::GameObject* root = platform::CreateUiObject(name);
    root->AddComponent<platform::Canvas>();
    auto* scaler = root->AddComponent<platform::CanvasScaler>();
    scaler->SetReferenceResolution({static_cast<float>(width * 2), kHeight * 2});
    scaler->SetMatchWidthOrHeight(0);
    return root;
}

RunUI::StageEventView* MakeView(platform::GameObject& parent) {
    auto* view = dynamic_cast<RunUI::StageEventView*>(RunUI::MakeStageEventView(parent));
    view->InitializeAsync({}).Forget();
    platform::FrameLoop::Main().RunFrames(1, 1.0 / 60.0);
    return view;
}

DialogueState Step(StageEventType type, int32_t stage, std::string key, DialogueState::DialogTag tag) {
    DialogueState d;
    d.type = type;
    d.stage = stage;
    d.description = std::move(key);
    d.dialogTag = tag;
    return d;
}

void Play(RunUI::StageEventView& view, const DialogueState& d, int frames = 150) {
    view.gameObject().SetActive(true);
    view.SetupAsync(StageEventViewState{d, {}}, {}).Forget();
    view.ShowAsync({}).Forget();
    platform::FrameLoop::Main().RunFrames(frames, 1.0 / 60.0);
}

// An actor's line, then an illustrated narrator day with its outcome icons and three choices, the
// hint pointers over them.
void BuildDayColumn(platform::GameObject& column) {
    RunUI::StageEventView* view = MakeView(column);
    DialogueState actor =
        Step(StageEventType::Merchant, 2, "dialogue_merchant_greeting", DialogueState::DialogTag::Actor);
    actor.actorState = ActorState::Left(500, ActorState::Emotion::Normal);
    Play(*view, actor);
    DialogueState day = Step(StageEventType::Merchant, 2, "dialogue_merchant_greeting",
                             DialogueState::DialogTag::Dialog | DialogueState::DialogTag::Illustrator);
    // Two items and a rare perk gained, an item and a curse lost.
    day.outcome = {Factory::FromItemConfigId(TokenModifierType::Increase, Id(1003), 3),
                   Factory::FromItemConfigId(TokenModifierType::Increase, Id(1010), 1),
                   Factory::FromPerkConfigId(TokenModifierType::Increase, 1002),
                   Factory::FromItemConfigId(TokenModifierType::Decrease, Id(1001), 1),
                   Factory::FromCurseConfigId(TokenModifierType::Decrease, 2000)};
    // The middle option's chances as its stat rows: a gain rising, a loss falling.
    const auto chance = [](StatType stat, TokenModifierType modifier, const char* key, int32_t tags) {
        return Factory::FromChoiceStatCustom(stat, modifier, 0.3f, TokenValueType::Percentage, key,
                                             Factory::StatTagPattern::IconValueKey, tags);
    };
    day.choices = {{DialogueChoiceType::Execution, 0, "merchant-button-title-1"},
                   {DialogueChoiceType::Outcome, 1, "reward-button-title",
                    std::vector<DialogueState::OutcomeRow>{
                        chance(StatType::CurrentHealth, TokenModifierType::Increase, "key-text-heal",
                               Factory::GreenValueColor | Factory::IncreaseArrowIcon),
                        chance(StatType::MaxHealth, TokenModifierType::Decrease, "key-text-maxhp",
                               Factory::RedValueColor | Factory::DecreaseArrowIcon)}},
                   {DialogueChoiceType::Leave, -1, "leave-button-title", "leave-button-description"}};
    Play(*view, day);
    view->ToggleCursor(true);
}

// A chest day whose choices wait, held back, for the event to release them.
void BuildChestColumn(platform::GameObject& column) {
    RunUI::StageEventView* view = MakeView(column);
    DialogueState chest = Step(StageEventType::Collector, 3, "dialogue_merchant_greeting",
                               DialogueState::DialogTag::Dialog | DialogueState::DialogTag::Chest |
                                   DialogueState::DialogTag::ChoiceWithBlock);
    chest.choices = {{DialogueChoiceType::OpenReward, 0, "reward-button-title"},
                     {DialogueChoiceType::Leave, -1, "leave-button-title", "leave-button-description"}};
    Play(*view, chest);
}

// The lucky banner growing in with its sparkles, upright already, before the day's line moves.
void BuildLuckyColumn(platform::GameObject& column) {
    RunUI::StageEventView* view = MakeView(column);
    DialogueState lucky = Step(StageEventType::Campfire, 4, "dialogue_hero_ready",
                               DialogueState::DialogTag::Dialog | DialogueState::DialogTag::Fortune);
    lucky.choices = {{DialogueChoiceType::NextDay, 0, "reward-button-title"}};
    view->gameObject().SetActive(true);
    view->SetupAsync(StageEventViewState{lucky, {}}, {}).Forget();
    // The page shows a lucky event's banner whatever the day's event binds to.
    view->settings.containerFortune->Setup({lucky.dialogTag, FortuneType::Lucky});
    view->ShowAsync({}).Forget();
    platform::FrameLoop::Main().RunFrames(30, 1.0 / 60.0);
}

platform::GameObject* BuildDay() {
    platform::GameObject* root = MakeRoot("StageEventPage", kWidth * 3);
    // The page's own pointers, so the hint of its first moment has somewhere to show; drawn over
    // the columns.
    Tutorial::CursorController::Unregister();
    platform::GameObject* cursors = platform::LayoutLoader::Instantiate("layouts/hint_cursors", root);
    (void)Tutorial::CursorController::Instance();
    BuildDayColumn(*PageColumn(root, 0, 3, "Day", "gallery/stage_event_day"));
    BuildChestColumn(*PageColumn(root, 1, 3, "Chest", "gallery/stage_event_chest"));
    BuildLuckyColumn(*PageColumn(root, 2, 3, "Lucky", "gallery/stage_event_lucky"));
    cursors->SetAsLastSibling();
    return root;
}

platform::GameObject* BuildLog() {
    platform::GameObject* root = MakeRoot("DialogueLogPage", kWidth);
    RunUI::StageEventView* view = MakeView(*root);
    view->InsertDialogue(
        {Step(StageEventType::Merchant, 1, "dialogue_merchant_greeting", DialogueState::DialogTag::Dialog),
         Step(StageEventType::Merchant, 1, "", DialogueState::DialogTag::Dialog),
         Step(StageEventType::Campfire, 2, "dialogue_hero_ready", DialogueState::DialogTag::Dialog),
         Step(StageEventType::Blacksmith, 3, "dialogue_merchant_greeting",
              DialogueState::DialogTag::Dialog)});
    view->gameObject().SetActive(true);
    platform::FrameLoop::Main().RunFrames(2, 1.0 / 60.0);
    return root;
}

}  // namespace StageEventPage

std::vector<GalleryPage> StageEventPages() {
    using StageEventPage::kHeight, StageEventPage::kWidth;
    return {{"stage_event", kWidth * 3, kHeight, StageEventPage::BuildDay},
            {"dialogue_log", kWidth, kHeight, StageEventPage::BuildLog}};
}

}  // namespace Game::App::Gallery
