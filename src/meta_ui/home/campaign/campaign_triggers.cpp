/*
 * Carries out the steps of the campaign view's onboarding, each as a trigger that the view awaits.
 * TriggerNewFeature turns a list of features into the state of one popup and waits for its finish
 * callback. The three tutorial triggers each describe a target and what its tap does, and share
 * RunOneStep to put a single step on the overlay. A tutorial trigger that passes its own OnFinish
 * to the overlay has to stay alive until the step ends, so the caller holds it across the await.
 */
#include "meta_ui/home/campaign/campaign_triggers.h"

#include <memory>
#include <utility>

#include "meta/progression/features_api.h"
#include "meta/progression/tutorials_api.h"
#include "meta/talents/talents_api.h"
#include "meta_ui/home/campaign/container_buttons.h"
#include "platform/tasks/completion_source.h"
#include "platform/ui/rect_transform.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/tutorials_controller.h"

namespace Game::MetaUI::Home {
namespace {

using GameSystem::CursorPreset;
using GameSystem::FocusTarget;
using GameSystem::TutorialProvider;
using Overlay = GameSystem::Port<GameSystem::ITutorialsController>;

// A missing rectangle gives an empty target instead of a null dereference, for instance when the
// menu has no such tab.
FocusTarget FocusOf(const platform::RectTransform* rect) {
    return rect ? FocusTarget::FromRectTransform(*rect) : FocusTarget{};
}

// One step of no dim pointing at `focus`, waiting for the tap there, then `onFinishStep`.
platform::Task<> RunOneStep(GameSystem::SharedFunction<FocusTarget()> focus,
                            TutorialProvider::OnFinishStep onFinishStep,
                            GameSystem::SharedFunction<void()> onFinish, platform::CancellationToken token) {
    // The step's own callback is asynchronous and may switch a tab, while onFinish belongs to the
    // overlay run as a whole. Either may be empty.
    GameSystem::ITutorialsController::State state;
    state.providers.push_back(
        TutorialProvider::Normal(0, std::move(focus), CursorPreset::PressDown, {}, std::move(onFinishStep)));
    state.onFinish = std::move(onFinish);
    co_await Overlay::Get().RunAsync(std::move(state), std::move(token));
}

}  // namespace

TriggerNewFeature::TriggerNewFeature(std::vector<FeatureState> states) {
    auto announcement = std::make_shared<Announcement>();
    // Providers hold one entry per type and the first given wins, but _states keeps every entry.
    // With two states of one type the popup shows one feature, and both after-step callbacks run.
    for (const auto& state : states)
        if (!announcement->_providers.contains(state.featureType))
            announcement->_providers[state.featureType] = state.featureProvider;
    // Moved only now, because the loop above still reads the list.
    announcement->_states = std::move(states);
    _announcement = std::move(announcement);
}

platform::Task<> TriggerNewFeature::TriggerAsync(platform::CancellationToken token) {
    // The callback holds a copy of `done` that completes the same wait, so the popup can end it
    // from outside this coroutine.
    platform::CompletionSource<void> done;
    auto state = std::make_shared<GameSystem::NewFeaturePopup::State>();
    state->providers = _announcement->_providers;
    // The callbacks hold the shared announcement and not `this`, so they stay valid when the
    // trigger is gone.
    state->onTriggerStep = [announcement = _announcement](RetentionLayer::FeaturesType type) {
        announcement->OnTriggerStep(type);
    };
    state->onFinish = [announcement = _announcement, done]() mutable {
        done.SetResult();
        announcement->OnFinish();
    };
    co_await GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
        GameSystem::PopupIndex::NewFeature, state, token);
    // The end of ShowPopupAsync is not taken as the end of the announcement; the flow goes on only
    // when onFinish has run.
    co_await done;
}

void TriggerNewFeature::OnTriggerStep(RetentionLayer::FeaturesType type) {
    _announcement->OnTriggerStep(type);
}

void TriggerNewFeature::OnFinish() {
    _announcement->OnFinish();
}

void TriggerNewFeature::Announcement::OnTriggerStep(RetentionLayer::FeaturesType type) const {
    for (const auto& state : _states)
        if (state.featureType == type && state.onFinishStep) state.onFinishStep();
}

// The shown marks are written only here, once the whole announcement has ended.
void TriggerNewFeature::Announcement::OnFinish() const {
    for (const auto& [type, provider] : _providers) RetentionLayer::Features::API::DisplayFeature(type);
}

platform::Task<> TriggerTutorialTalent::TriggerAsync(platform::CancellationToken token) {
    // Happens before the step is shown, and again on each repeat of it: OnFinish does nothing
    // here, so the tutorial stays unfinished and later shows run the step again until something
    // else finishes it.
    RetentionLayer::Talents::API::ClearAllUnlockedTalents();
    // Read when the overlay asks: the tab may move between now and the step.
    GameSystem::SharedFunction<FocusTarget()> focus = [] {
        return FocusOf(::Game::MainMenu::Get().GetRectToggle(MainMenuFooterType::TalentTree));
    };
    TutorialProvider::OnFinishStep onFinishStep = [](platform::CancellationToken t) {
        return ::Game::MainMenu::Get().SwitchViewAsync(MainMenuFooterType::TalentTree, std::move(t));
    };
    co_await RunOneStep(
        std::move(focus), std::move(onFinishStep), [this] { OnFinish(); }, std::move(token));
}

platform::Task<> TriggerTutorialBattleAfterUnlockTalent::TriggerAsync(platform::CancellationToken token) {
    // Unlike the talent step, the target is read once, before the overlay starts, and the same
    // value is given each time it is asked for.
    const FocusTarget target = FocusOf(_bar->GetRectButtonStart());
    GameSystem::SharedFunction<FocusTarget()> focus = [target] { return target; };
    co_await RunOneStep(
        std::move(focus), {}, [this] { OnFinish(); }, std::move(token));
}

// The order matters: the tutorial is finished and the two features are opened before the start
// path runs, so whatever that path leads to already finds both recorded.
void TriggerTutorialBattleAfterUnlockTalent::OnFinish() {
    RetentionLayer::Tutorials::API::FinishTutorial(RetentionLayer::TutorialsType::BattleAfterUnlockedTalent);
    RetentionLayer::Features::API::ActiveFeatures(
        {RetentionLayer::FeaturesType::UnlockEquipment, RetentionLayer::FeaturesType::UnlockShop});
    _bar->OnClickBattle();
}

platform::Task<> TriggerTutorialGotoView::TriggerAsync(platform::CancellationToken token) {
    const FocusTarget target = FocusOf(::Game::MainMenu::Get().GetRectToggle(_footerType));
    GameSystem::SharedFunction<FocusTarget()> focus = [target] { return target; };
    // Copied out so that the step's callback does not depend on this trigger's lifetime.
    const MainMenuFooterType tab = _footerType;
    TutorialProvider::OnFinishStep onFinishStep = [tab](platform::CancellationToken t) {
        return ::Game::MainMenu::Get().SwitchViewAsync(tab, std::move(t));
    };
    co_await RunOneStep(std::move(focus), std::move(onFinishStep), {}, std::move(token));
}

}  // namespace Game::MetaUI::Home
