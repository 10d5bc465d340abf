/*
 * Drives the end-of-run popup through three calls made in order: InitializeAsync wires the
 * buttons, SetupAsync hides the popup, copies the state and fills the parts from it, and ShowAsync
 * fades it in while the bars run. The copied _popupState is what the later steps and the click
 * handlers read. Each of the three calls gathers its work into one WhenAll, under a token that
 * joins the caller's with the popup's own destruction. Clicks go out through service ports looked
 * up at the time of the click, or through the state's callback, and tasks they start are detached.
 */
#include "run_ui/popups/run_result/run_result_popup.h"

#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/class_name.h"
#include "kit/addresses/resource_utils.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "run/services/ports/player_profile_popup_state.h"
#include "run/services/ports/resource_operations.h"
#include "run/services/ports/service_port.h"
#include "run_ui/popups/run_result/container_progress.h"
#include "widgets/base/ui_operations.h"
#include "widgets/container_economy.h"
#include "widgets/economy_element.h"
#include "widgets/item_icon_element.h"

namespace Game::RunUI {

using Game::BattleResultOutcome;

namespace {

// The address is taken by value because the coroutine may still need it after the caller's string
// is gone.
platform::Task<> LoadInto(platform::Image* image, std::string address) {
    if (!image) co_return;
    auto sprite = co_await Widgets::LoadSpriteByAddress(std::move(address));
    // The image may have been destroyed while the sprite was loading, and this load takes no
    // token, so it is checked again after the wait. A sprite that did not load leaves the image as
    // it was.
    if (sprite && platform::IsAlive(image)) image->SetSprite(std::move(sprite));
}

bool IsWin(BattleResultOutcome outcome) {
    return outcome == BattleResultOutcome::Win;
}
// Asked before IsWin: an outcome outside these three would otherwise count as "not a win" and get
// the defeat look.
bool IsKnown(BattleResultOutcome outcome) {
    return outcome == BattleResultOutcome::Win || outcome == BattleResultOutcome::Lose ||
           outcome == BattleResultOutcome::Abandon;
}

// Started and left running: a cancellation is its normal end, anything else is logged.
void Detach(platform::Task<> task) {
    platform::LogFailures(std::move(task)).Forget();
}

}  // namespace

platform::Task<Quendar::Core::Result<>> RunResultPopup::InitializeAsync(platform::CancellationToken token) {
    auto& s = settings;
    OnClickHideTooltip();
    if (s.btnRecord) {
        // The listener is keyed by this object and removed first, so initializing again replaces
        // the handler and one tap does not run it twice.
        s.btnRecord->onClick.RemoveListener(this);
        s.btnRecord->onClick.AddListener(this, [this] { OnClickRecord(); });
    }
    if (s.btnBack) {
        s.btnBack->onClick.RemoveListener(this);
        s.btnBack->onClick.AddListener(this, [this] { OnClickBack(); });
    }
    // The source is a local of the coroutine, so it lives in its frame until the WhenAll below has
    // finished.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    std::vector<platform::Task<>> inits;
    if (s.containerEconomy)
        inits.push_back(
            ::Game::Widgets::UIOperations::DropResult(s.containerEconomy->InitializeAsync(linked.Token())));
    inits.push_back(::Game::Widgets::UIOperations::DropResult(BasePopup::InitializeAsync(linked.Token())));
    co_await platform::WhenAll(std::move(inits));
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> RunResultPopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                            platform::CancellationToken token) {
    auto& s = settings;
    // Hiding comes before the state is checked, so even a rejected state leaves the popup
    // transparent and deaf to the pointer. The running fade is killed first, or it would go on
    // raising the alpha just set to 0.
    if (s.alphaPopup) {
        platform::Tweens::Kill(s.alphaPopup);
        s.alphaPopup->SetAlpha(0);
        s.alphaPopup->SetInteractable(false);
    }
    // A null state also fails this cast, so it ends in the same exception, with "null" as its
    // name.
    const auto* given = dynamic_cast<const State*>(state.get());
    if (!given) {
        std::string name = "null";
        if (state) {
            // typeid on a reference to a polymorphic object gives its dynamic type, so the message
            // names the state actually passed and not the interface.
            const Navigation::Popup::IPopupState& other = *state;
            name = Quendar::Core::ClassName(typeid(other));
        }
        platform::Throw(platform::ExceptionKind::InvalidCast,
                        "The popup state " + name + " is not a " + Quendar::Core::ClassName<State>());
    }
    // Has to precede the steps below, which read _popupState and not the argument.
    _popupState = *given;
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    std::vector<platform::Task<>> steps;
    // The braces follow the member order of ContainerProgress::State, class first and account
    // second. Both members have the same type, so swapping them would still compile and would
    // exchange the two bars.
    if (s.containerProgress)
        steps.push_back(s.containerProgress->SetupAsync(
            {_popupState.classLevelInfos, _popupState.accountLevelInfos}, linked.Token()));
    if (s.containerEconomy)
        steps.push_back(s.containerEconomy->SetupAsync(
            Widgets::ContainerEconomyState(
                true, _popupState.resources,
                Widgets::ContainerEconomyState::OnChooseResource::Bind(this, &RunResultPopup::OnClickReward),
                Widgets::ContainerEconomyState::HideTooltipResource::Bind(
                    this, &RunResultPopup::OnClickHideTooltip)),
            linked.Token()));
    steps.push_back(SetupLayoutAsync(linked.Token()));
    steps.push_back(SetupTextAsync(linked.Token()));
    co_await platform::WhenAll(std::move(steps));
}

platform::Task<> RunResultPopup::SetupLayoutAsync(platform::CancellationToken token) {
    (void)token;
    auto& s = settings;
    const BattleResultOutcome outcome = _popupState.outcome;
    // Returning here leaves the effects, the decoration and the images with whatever look the
    // previous setup gave them. SetupTextAsync makes the same check without logging, so the error
    // appears once per setup.
    if (!IsKnown(outcome)) {
        platform::Console::Error("Type not supported");
        co_return;
    }
    const bool win = IsWin(outcome);
    const auto& low = win ? s.victoryColorGradientMin : s.defeatColorGradientMin;
    const auto& high = win ? s.victoryColorGradientMax : s.defeatColorGradientMax;
    // The sparks are recoloured for both results. The stars take a gradient on a win alone, since
    // any other outcome switches them off just below.
    if (s.sparksEffect) s.sparksEffect->SetStartColorGradients(low, high);
    if (s.starEffect) {
        if (win) s.starEffect->SetStartColorGradients(low, high);
        s.starEffect->gameObject().SetActive(win);
    }
    if (s.decorWinState) s.decorWinState->SetActive(win);
    std::vector<platform::Task<>> loads;
    loads.push_back(LoadInto(s.imageBackground, win ? "ctn_glow_pos" : "ctn_glow_neg"));
    loads.push_back(LoadInto(s.imageOutcome, win ? "icon_txt_victory" : "icon_txt_defeat"));
    loads.push_back(LoadInto(s.imageLabelOutcome, win ? "ctn_gen_24-01" : "ctn_gen_24-02"));
    co_await platform::WhenAll(std::move(loads));
}

platform::Task<> RunResultPopup::SetupTextAsync(platform::CancellationToken token) {
    auto& s = settings;
    const BattleResultOutcome outcome = _popupState.outcome;
    if (!IsKnown(outcome)) co_return;
    const bool win = IsWin(outcome);
    const std::string colour = win ? "<#FDE582>" : "<#D0C8E0>";
    const std::string style = win ? "09" : "13";
    // The colour tag is part of the text itself: chapter 3 gives "<#FDE582>Chapter3" on a win and
    // "<#D0C8E0>Chapter3" otherwise. The two day counts carry no tag.
    if (s.textChapter) s.textChapter->SetText(colour + "Chapter" + std::to_string(_popupState.chapterIndex));
    if (s.textTitleSurvived) s.textTitleSurvived->SetText(colour + "Days Survived:");
    if (s.textSurvived) s.textSurvived->SetText(std::to_string(_popupState.stage) + " Days");
    if (s.textTitleRecord) s.textTitleRecord->SetText(colour + "Personal Record");
    if (s.textRecord) s.textRecord->SetText(std::to_string(_popupState.maxStage) + " Days");
    // Both materials are requested before either is awaited. A win asks for "NotoSans-Bold -
    // Style_09" for the titles and the same name with "_2px" for the values; the other outcomes
    // use 13.
    auto title = ResourceUtils::GetMaterialAsync("NotoSans-Bold - Style_" + style, token);
    auto value = ResourceUtils::GetMaterialAsync("NotoSans-Bold - Style_" + style + "_2px", token);
    auto titleMaterial = co_await std::move(title);
    auto valueMaterial = co_await std::move(value);
    // The texts may have gone during the waits, so each is tested before use. A missing material
    // leaves the font as it is, while the strings above are already set.
    if (titleMaterial)
        for (platform::Text* text : {s.textChapter, s.textTitleSurvived, s.textTitleRecord})
            if (platform::IsAlive(text)) text->SetFontSharedMaterial(titleMaterial);
    if (valueMaterial)
        for (platform::Text* text : {s.textSurvived, s.textRecord})
            if (platform::IsAlive(text)) text->SetFontSharedMaterial(valueMaterial);
}

platform::Task<> RunResultPopup::ShowAsync(platform::CancellationToken token) {
    auto& s = settings;
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    std::vector<platform::Task<>> parts;
    if (s.alphaPopup)
        parts.push_back(
            platform::Tweens::Fade(s.alphaPopup, 1, kFadeDuration)->AwaitCompletion(linked.Token()));
    if (s.containerProgress) parts.push_back(s.containerProgress->ShowAsync(linked.Token()));
    // If this wait throws, for example on cancellation, the lines below are skipped and the popup
    // stays closed to the pointer.
    co_await platform::WhenAll(std::move(parts));
    NameRewardCells();
    if (s.alphaPopup) s.alphaPopup->SetInteractable(true);
}

// Numbering restarts at 0 on each call, so two rewards become "reward_0" and "reward_1" however
// often the popup is shown.
void RunResultPopup::NameRewardCells() {
    if (!settings.containerEconomy) return;
    // Stable names for the screen bot, in the grid's order.
    int n = 0;
    for (auto* cell :
         settings.containerEconomy->gameObject().GetComponentsInChildren<Widgets::EconomyElement>())
        cell->gameObject().SetName("reward_" + std::to_string(n++));
}

void RunResultPopup::OnClickRecord() {
    using Popups = GameSystem::Port<GameSystem::IPopupController>;
    if (!Popups::IsInstalled()) {
        platform::Console::Error(std::string(GameSystem::IPopupController::kPortName) + " is not installed");
        return;
    }
    // The popup's destroy token is passed on, so the request to open the profile is cancelled if
    // this popup is destroyed.
    Detach(Popups::Get().ShowPopupAsync(
        GameSystem::PopupIndex::PlayerProfile,
        std::make_shared<GameSystem::PlayerProfilePopupState>(_popupState.recordController),
        GetDestroyCancellationToken()));
}

// The callback is read from _popupState after Close(), so this object has to outlive that call.
void RunResultPopup::OnClickBack() {
    Close();
    // The way back outlives this popup: only quitting the game stops it.
    Detach(_popupState.BackToMainMenuAsync(platform::ApplicationExitToken()));
}

void RunResultPopup::OnClickReward(int32_t index, Resource resource,
                                   Quendar::Core::Utils::ITooltipProcessor* tooltipProcessor) {
    using Operations = GameSystem::Port<GameSystem::IResourceOperations>;
    // The port is asked only when it is installed. A missing port and a refused request end alike:
    // the cell's selection is cleared again and the tooltip hidden. On success the selection
    // stays.
    if (!Operations::IsInstalled() ||
        Operations::Get().TryShowInfo(index, resource, tooltipProcessor, nullptr).IsErr())
        OnClickHideTooltip();
}

// Undoes both halves of a reward tap, the grid's selection and the port's tooltip.
// InitializeAsync, a refused tap and the grid's own hide callback all come through here.
void RunResultPopup::OnClickHideTooltip() {
    if (settings.containerEconomy) settings.containerEconomy->ClearSelectedResource(false);
    using Operations = GameSystem::Port<GameSystem::IResourceOperations>;
    if (Operations::IsInstalled()) Operations::Get().HideInfo();
}

// Copies the settings alone, so the clone still points at the original's parts until
// RemapReferences runs. The popup state starts empty, and the button handlers, which capture their
// own object, are added by the clone's InitializeAsync.
std::shared_ptr<platform::Component> RunResultPopup::Clone() const {
    auto copy = std::make_shared<RunResultPopup>();
    copy->settings = settings;
    return copy;
}

// Every pointer in Settings needs a line here, otherwise a clone would go on changing the
// original's part. The gradients are plain values and need none.
void RunResultPopup::RemapReferences(const platform::CloneMap& map) {
    auto& s = settings;
    s.alphaPopup = map.MapComponent(s.alphaPopup);
    s.imageBackground = map.MapComponent(s.imageBackground);
    s.imageOutcome = map.MapComponent(s.imageOutcome);
    s.imageLabelOutcome = map.MapComponent(s.imageLabelOutcome);
    // This one is a GameObject and not a component, hence Map in place of MapComponent, with its
    // own null check.
    if (s.decorWinState) s.decorWinState = map.Map(s.decorWinState);
    s.containerEconomy = map.MapComponent(s.containerEconomy);
    s.containerProgress = map.MapComponent(s.containerProgress);
    s.textChapter = map.MapComponent(s.textChapter);
    s.textTitleSurvived = map.MapComponent(s.textTitleSurvived);
    s.textSurvived = map.MapComponent(s.textSurvived);
    s.textTitleRecord = map.MapComponent(s.textTitleRecord);
    s.textRecord = map.MapComponent(s.textRecord);
    s.btnRecord = map.MapComponent(s.btnRecord);
    s.btnBack = map.MapComponent(s.btnBack);
    s.starEffect = map.MapComponent(s.starEffect);
    s.sparksEffect = map.MapComponent(s.sparksEffect);
}

}  // namespace Game::RunUI
