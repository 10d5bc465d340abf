// The stage-event screen from its shipped layout: a narrator day with its gains and losses (items,
// a perk in its frame, a curse) and three choices under an actor's line, and the log of a run resumed after
// three days.
#include <memory>
#include <vector>

#include "app/gallery/pages.h"
#include "config/loader/loader.h"
#include "platform/assets/file_asset_store.h"
#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "run_ui/stage_event/stage_event_layout_readers.h"
#include "run_ui/stage_event/stage_event_view.h"
#include "stage_events/dialogue/dialogue_system.h"

namespace Game::App::Gallery {
namespace StageEventPage {

using Gameplay::StageEvents::DialogueChoiceType;
using Gameplay::StageEvents::DialogueState;
using Gameplay::StageEvents::DialogueSystem;
using Factory = DialogueSystem::Outcome::Factory;

constexpr int kWidth = 540, kHeight = 1080;

RunUI::StageEventView* MakeView(platform::GameObject*& root, const char* name) {
    if (!Config::Loader::ItemConfig())
        Config::Loader::Install(Config::Loader::BuildSet(platform::FileAssetStore::Main()));
    RunUI::RegisterStageEventLayoutReaders();
    root = platform::CreateUiObject(name);
    root->AddComponent<platform::Canvas>();
    auto* scaler = root->AddComponent<platform::CanvasScaler>();
    scaler->SetReferenceResolution({kWidth * 2, kHeight * 2});
    scaler->SetMatchWidthOrHeight(0);
    auto* view = dynamic_cast<RunUI::StageEventView*>(RunUI::MakeStageEventView(*root));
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

void Play(RunUI::StageEventView& view, const DialogueState& d) {
    view.gameObject().SetActive(true);
    view.SetupAsync(StageEventViewState{d, {}}, {}).Forget();
    view.ShowAsync({}).Forget();
    platform::FrameLoop::Main().RunFrames(150, 1.0 / 60.0);
}

platform::GameObject* BuildDay() {
    platform::GameObject* root = nullptr;
    RunUI::StageEventView* view = MakeView(root, "StageEventPage");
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
    day.choices = {{DialogueChoiceType::ExecutionText, 0, "merchant-button-title-1"},
                   {DialogueChoiceType::ExecutionText, 1, "reward-button-title"},
                   {DialogueChoiceType::Leave, -1, "leave-button-title", "leave-button-description"}};
    Play(*view, day);
    return root;
}

platform::GameObject* BuildLog() {
    platform::GameObject* root = nullptr;
    RunUI::StageEventView* view = MakeView(root, "DialogueLogPage");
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
    return {{"stage_event", kWidth, kHeight, StageEventPage::BuildDay},
            {"dialogue_log", kWidth, kHeight, StageEventPage::BuildLog}};
}

}  // namespace Game::App::Gallery
