#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/collections/ordered_map.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/mode/ports/main_menu.h"
#include "run/services/ports/new_feature_popup_state.h"

namespace Game::MetaUI::Home {

class ContainerButtons;

// One step of the campaign view's onboarding: run, then dropped.
class ITriggerFlow {
public:
    virtual ~ITriggerFlow() = default;
    virtual platform::Task<> TriggerAsync(platform::CancellationToken token) = 0;
    virtual void OnFinish() = 0;
};

// Announces features in the new-feature popup, in the order given, and marks them shown only once
// the whole announcement has ended.
class TriggerNewFeature final : public ITriggerFlow {
public:
    struct FeatureState {
        RetentionLayer::FeaturesType featureType{};
        GameSystem::Features::Provider featureProvider;
        std::function<void()> onFinishStep;
    };

    explicit TriggerNewFeature(std::vector<FeatureState> states);

    platform::Task<> TriggerAsync(platform::CancellationToken token) override;
    // Every state of that type, in list order, runs its after-step callback.
    void OnTriggerStep(RetentionLayer::FeaturesType type);
    void OnFinish() override;

private:
    struct Announcement {
        platform::OrderedMap<RetentionLayer::FeaturesType, GameSystem::Features::Provider> _providers;
        std::vector<FeatureState> _states;
        void OnTriggerStep(RetentionLayer::FeaturesType type) const;
        void OnFinish() const;
    };
    // Shared with the popup's callbacks, which may outlive this trigger's await by a moment.
    std::shared_ptr<const Announcement> _announcement;
};

// Clears the unlocked talents, then points at the talent tab; its tap opens the talent tree.
class TriggerTutorialTalent final : public ITriggerFlow {
public:
    platform::Task<> TriggerAsync(platform::CancellationToken token) override;
    void OnFinish() override {}
};

// Points at the start button; its tap finishes the battle tutorial, opens equipment and shop and
// starts the run through the bar's start path.
class TriggerTutorialBattleAfterUnlockTalent final : public ITriggerFlow {
public:
    explicit TriggerTutorialBattleAfterUnlockTalent(ContainerButtons& bar) : _bar(&bar) {}
    platform::Task<> TriggerAsync(platform::CancellationToken token) override;
    void OnFinish() override;

private:
    ContainerButtons* _bar;
};

// Points at a tab; its tap switches to that tab's view.
class TriggerTutorialGotoView final : public ITriggerFlow {
public:
    explicit TriggerTutorialGotoView(MainMenuFooterType footerType) : _footerType(footerType) {}
    platform::Task<> TriggerAsync(platform::CancellationToken token) override;
    void OnFinish() override {}

private:
    MainMenuFooterType _footerType;
};

}  // namespace Game::MetaUI::Home
