/*
 * Fills, shows and hides a popup whose content follows entry 1 of the state's card list: that card
 * supplies the chapter picture, the condition text and the pair passed to the claim callback.
 * InitializeAsync wires the buttons and prepares the two containers. SetupAsync and RefreshAsync
 * each store the incoming state in _state before running SetupUIAsync, which reads everything from
 * there. A refresh also replays the show motion with input off. HideAsync runs the skeleton's fade
 * beside the popup's own hide motion.
 */
#include "meta_ui/rewards/campaign/chapter_clear_reward_popup.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "kit/addresses/resource_utils.h"
#include "kit/resources/resources_context.h"
#include "kit/ui/ui_utils.h"
#include "meta_ui/rewards/announcements/popup_state_cast.h"
#include "navigation/common/popup_tweening.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "widgets/container_economy.h"
#include "widgets/skeleton_animation_utils.h"
#include "widgets/ui_utils.h"

namespace Game::Frontend::UI::Popup {
namespace {

using CardType = ChapterElement::State::Type;

// Adapts a task that yields a Result to the plain Task<> that WhenAll is given. The Result is
// discarded, so an error value from one container does not stop the popup's initialization, while
// an exception still passes through the co_await. The task is taken by value so that the coroutine
// frame owns it.
platform::Task<> DropChapterResult(platform::Task<Quendar::Core::Result<>> task) {
    (void)co_await std::move(task);
}

// A null part is skipped, so callers can pass optional settings without checking them first.
void ShowPart(platform::Component* part, bool active) {
    if (part) part->gameObject().SetActive(active);
}

}  // namespace

platform::Task<Quendar::Core::Result<>> ChapterClearRewardPopup::InitializeAsync(
    platform::CancellationToken token) {
    using Quendar::Core::Utils::UIUtils;
    // Both buttons end in Close(). Each handler captures this, so it acts on the popup instance
    // that was initialized and not on a clone's source.
    if (settings.buttonBack) UIUtils::Inject(*settings.buttonBack, this, [this] { Close(); });
    if (settings.buttonHide) UIUtils::Inject(*settings.buttonHide, this, [this] { Close(); });
    if (settings.buttonClaim) UIUtils::Inject(*settings.buttonClaim, this, [this] { OnClickClaim(); });
    std::vector<platform::Task<>> inits;
    if (platform::IsAlive(settings.containerChapterElement))
        inits.push_back(DropChapterResult(settings.containerChapterElement->InitializeAsync(token)));
    if (platform::IsAlive(settings.containerRewards))
        inits.push_back(DropChapterResult(settings.containerRewards->InitializeAsync(token)));
    co_await platform::WhenAll(std::move(inits));
    // The base class initializes only after both containers have finished, and its Result is the
    // one the caller receives.
    co_return co_await BasePopup::InitializeAsync(token);
}

platform::Task<> ChapterClearRewardPopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                                     platform::CancellationToken token) {
    auto& own = StateAs<State>(state);
    // The aliasing constructor gives a typed pointer that shares ownership with the incoming
    // state, so nothing is copied and the object stays alive while _state holds it.
    _state = std::shared_ptr<State>(state, &own);
    if (settings.popupTweening) settings.popupTweening->Setup();
    co_await SetupUIAsync(token);
}

platform::Task<> ChapterClearRewardPopup::RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                                       platform::CancellationToken token) {
    // The cast comes before input is turned off and outside the try block, so a failure here would
    // leave the canvas group as it was.
    auto& own = StateAs<State>(state);
    if (settings.canvasGroup) settings.canvasGroup->SetInteractable(false);
    _state = std::shared_ptr<State>(state, &own);
    try {
        co_await SetupUIAsync(token);
        co_await ShowAsync(token);
    } catch (...) {
        // A failed refresh leaves the popup answering taps, so the player can still close it.
        if (settings.canvasGroup) settings.canvasGroup->SetInteractable(true);
        throw;
    }
    if (settings.canvasGroup) settings.canvasGroup->SetInteractable(true);
}

platform::Task<> ChapterClearRewardPopup::SetupUIAsync(platform::CancellationToken token) {
    using Texts = ::Game::Widgets::UIUtils;
    const State& s = *_state;
    // Entry 1 is read below, so the list must exist and hold at least two cards. The check runs
    // before any widget is touched, which leaves the previous content in place when it throws.
    if (!s.chapterElementStates || s.chapterElementStates->size() < 2)
        platform::Throw(platform::ExceptionKind::Argument,
                        "ChapterClearRewardPopup: the state has no middle milestone card");
    const ChapterElement::State middle = (*s.chapterElementStates)[1];
    // Two conditions must hold: the milestone is unlocked and isClaim is false. An unlocked state
    // with isClaim true therefore shows the condition text instead of the button; the two are
    // never both active.
    const bool claimable = s.lockState != LockState::Locked && !s.isClaim;
    ShowPart(settings.buttonClaim, claimable);
    ShowPart(settings.textSurvive, !claimable);
    if (!claimable && settings.textSurvive)
        settings.textSurvive->SetText(
            middle.type == CardType::IsCleared
                ? Texts::FormattedChapterChestCompleteText(middle.chapter)
                : Texts::FormattedChapterChestSurviveText(middle.day, middle.chapter));
    // The grid refuses fewer than one per row: with no rewards it keeps its count.
    const int32_t perRow = std::min(static_cast<int32_t>(s.rewards.size()), kMaxCellsPerRow);
    if (platform::IsAlive(settings.containerRewards) && perRow > 0)
        settings.containerRewards->SetCellPerRow(perRow);

    // The parts are gathered and awaited together, the base class's set-up among them, so none of
    // them may rely on another having finished first.
    std::vector<platform::Task<>> steps;
    if (platform::IsAlive(settings.containerChapterElement)) {
        ContainerChapterElement::State row{*s.chapterElementStates, s.isMoving};
        steps.push_back(settings.containerChapterElement->SetupAsync(std::move(row), token));
    }
    if (platform::IsAlive(settings.containerRewards))
        steps.push_back(settings.containerRewards->SetupAsync(
            ::Game::Widgets::ContainerEconomy::State(false, s.rewards), token));
    steps.push_back(SetupChapterVisualAsync(middle.chapter, token));
    steps.push_back(BasePopup::SetupAsync(_state, token));
    co_await platform::WhenAll(std::move(steps));
}

platform::Task<> ChapterClearRewardPopup::SetupChapterVisualAsync(int32_t chapterId,
                                                                  platform::CancellationToken token) {
    using Skeletons = ::Game::Widgets::SkeletonAnimationUtils;
    // The skeleton is preferred. The picture below is used when the chapter has no skin, when no
    // skeleton is assigned, or when applying the skin throws.
    auto skin = ResourceUtils::GetSkinSkeletonIconChapter(chapterId);
    if (!skin.IsErr() && settings.skeletonChapter) {
        auto* skeleton = settings.skeletonChapter;
        try {
            ShowPart(settings.imageIconChapter, false);
            skeleton->gameObject().SetActive(true);
            // A fade started by HideAsync may still be running when the popup is filled again. It
            // has to be killed before the colour is reset, or it would go on lowering the alpha.
            // White then restores the full opacity that an earlier fade removed.
            platform::Tweens::Kill(skeleton);
            skeleton->SetColor(platform::Color::white());
            Skeletons::Initialize(*skeleton);
            skeleton->SetSkin(skin.Value);
            Skeletons::SetAnimation(*skeleton, Skeletons::Name::Idle, true);
            skeleton->SetSlotsToSetupPose();
            skeleton->SetMaterialDirty();
            co_return;
        } catch (const platform::Exception& e) {
            // Cancellation must reach the caller; swallowing it would start loading the picture
            // for a set-up that has been called off.
            if (e.IsCancellation()) throw;
            // A skeleton that cannot show the skin: the chapter's picture instead.
            platform::Console::Error("ChapterClearRewardPopup: chapter " + std::to_string(chapterId) +
                                     " skeleton: " + e.what());
        }
    }
    // The sprite is awaited before the image is activated and the skeleton hidden, so the swap
    // happens only once the new picture has been set.
    co_await Quendar::ResourceManagement::ResourcesContext::SetSpriteAsync(
        settings.imageIconChapter, ResourceUtils::GetIconChapterAddress(chapterId), token);
    ShowPart(settings.imageIconChapter, true);
    ShowPart(settings.skeletonChapter, false);
}

platform::Task<> ChapterClearRewardPopup::ShowAsync(platform::CancellationToken token) {
    // The popup's own motion finishes before the base class's show step begins; HideAsync keeps
    // the same order.
    if (settings.popupTweening) co_await settings.popupTweening->Show(token);
    co_await BasePopup::ShowAsync(token);
}

platform::Task<> ChapterClearRewardPopup::HideAsync(platform::CancellationToken token) {
    // The linked source cancels the motions when either the caller cancels or the popup is
    // destroyed. It is held by a shared_ptr because the detached fade below may outlast this
    // coroutine.
    auto linked = std::make_shared<platform::CancellationTokenSource>(
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()}));
    auto* skeleton = settings.skeletonChapter;
    if (skeleton && skeleton->gameObject().activeSelf()) {
        platform::Tweens::Kill(skeleton);
        auto fade = platform::Tweens::Fade(skeleton, 0, kSkeletonFadeOut);
        // The fade is not awaited, so it runs alongside the hide motion. The lambda captures
        // nothing and takes the tween and the source as parameters: those are copied into the
        // coroutine frame, whereas captures would die with the temporary lambda.
        platform::LogFailures(
            [](platform::TweenPtr tween,
               std::shared_ptr<platform::CancellationTokenSource> source) -> platform::Task<> {
                co_await tween->AwaitCompletion(source->Token());
            }(fade, linked))
            .Forget();
    }
    if (settings.popupTweening) co_await settings.popupTweening->Hide(linked->Token());
    co_await BasePopup::HideAsync(token);
}

void ChapterClearRewardPopup::OnClickClaim() {
    // A tap before the first set-up, or with a list too short to have a middle card, does nothing,
    // where SetupUIAsync throws for the same short list.
    if (!_state || !_state->chapterElementStates || _state->chapterElementStates->size() < 2) return;
    const ChapterElement::State middle = (*_state->chapterElementStates)[1];
    // Kept: the claim may refresh this popup, which replaces the state.
    auto state = _state;
    state->onClickClaim({middle.chapter, middle.day});
}

// Only the settings are carried over, and they still point at the source's components until
// RemapReferences runs. The state is not copied, so the clone needs its own set-up before a claim
// can do anything.
std::shared_ptr<platform::Component> ChapterClearRewardPopup::Clone() const {
    auto copy = std::make_shared<ChapterClearRewardPopup>();
    copy->settings = settings;
    return copy;
}

// Each pointer in Settings needs a line here. A field added there without one would leave the
// clone driving the original's component.
void ChapterClearRewardPopup::RemapReferences(const platform::CloneMap& map) {
    settings.canvasGroup = map.MapComponent(settings.canvasGroup);
    settings.popupTweening = map.MapComponent(settings.popupTweening);
    settings.buttonHide = map.MapComponent(settings.buttonHide);
    settings.buttonBack = map.MapComponent(settings.buttonBack);
    settings.buttonClaim = map.MapComponent(settings.buttonClaim);
    settings.imageIconChapter = map.MapComponent(settings.imageIconChapter);
    settings.skeletonChapter = map.MapComponent(settings.skeletonChapter);
    settings.containerChapterElement = map.MapComponent(settings.containerChapterElement);
    settings.containerRewards = map.MapComponent(settings.containerRewards);
    settings.textSurvive = map.MapComponent(settings.textSurvive);
}

}  // namespace Game::Frontend::UI::Popup
