#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "navigation/view/base_view.h"
#include "platform/debug_console/debug_console.h"
#include "platform/event.h"
#include "run/services/ports/campaign_view_state.h"

namespace platform {
class FrameStream;
class Image;
class SkeletonGraphic;
class Text;
}  // namespace platform

namespace Game::Widgets {
class CurrencyElement;
}

namespace Game::MetaUI::Home {

class ContainerButtons;
class ContainerNotis;

// The home screen (view Campaign): the reached chapter (name, days survived, emblem or picture,
// background), the run's energy cost beside the start button, the button bar and its red dots.
// Every show plays a pending level-up, then the meta game's onboarding in its fixed order.
class CampaignView final : public Navigation::View::BaseView {
public:
    using State = GameSystem::CampaignView::State;

    ContainerButtons* containerButtons = nullptr;
    ContainerNotis* containerNotis = nullptr;
    platform::Text* chapterNameText = nullptr;
    platform::Text* chaptersurviveDayText = nullptr;
    platform::SkeletonGraphic* skeletonChapter = nullptr;
    platform::Image* imageChapter = nullptr;
    platform::Image* imageBGChapter = nullptr;
    ::Game::Widgets::CurrencyElement* currencyStartBattle = nullptr;

    CampaignView();
    ~CampaignView() override;

    Navigation::View::ViewIndex ViewIndex() const override { return Navigation::View::ViewIndex::Campaign; }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Quendar::Navigation::IViewState> viewState,
                                platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;
    platform::Task<> RefreshAsync(std::shared_ptr<Quendar::Navigation::IViewState> viewState,
                                  platform::CancellationToken token) override;

    platform::Task<> SetupButtonsAsync(platform::CancellationToken token);
    platform::Task<> SetupChapterVisualAsync(int32_t chapterId, platform::CancellationToken token);
    platform::Task<> SetupCurrencyBattleAsync(platform::CancellationToken token);

    platform::Task<> TriggerNotification();
    platform::Task<> TryTriggerAsync(platform::CancellationToken token);
    platform::Task<> TriggerFlows(platform::CancellationToken token);
    // A level-up or onboarding flow started by a show is still running (a show now starts none).
    bool IsFlowRunning() const noexcept { return *_flowRunning; }

    void OnFinishStepUnlockTalent();
    void OnFinishStepSevenQuest();
    void OnFinishStepPrivilegeCard();
    void OnFinishStepIdleReward();
    void OnFinishStepUnlockShop();
    void OnFinishStepUnlockEquipment();
    void OnFinishStepUnlockChapterPack();

    // The development console's "campaign.visual <chapterId>": another chapter's look, days kept.
    void DEBUG_SetVisual(int32_t chapterId);
#ifndef CLAWRUN_RELEASE
    static void RegisterConsoleCommands();
#endif

    const State& CurrentState() const noexcept {
        return _state;
    }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    platform::CancellationTokenSource Linked(platform::CancellationToken token);
    void DisposeSubscriptions();
    std::function<void()> AfterStep(void (CampaignView::*step)());

    State _state;
    std::vector<platform::Subscription> _disposable;
    std::unique_ptr<platform::FrameStream> _idleRefresh;
    std::shared_ptr<bool> _flowRunning = std::make_shared<bool>(false);
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
#ifndef CLAWRUN_RELEASE
    platform::DebugConsole::TargetHandle _consoleTarget;
#endif
};

// Brings the campaign view up to date from anywhere, loading it when needed.
struct CampaignOperations {
    // The bar set up again for the view's chapter.
    static platform::Task<> SetupButtonAsync();
    // Set up and shown again on the highest unlocked chapter and its highest stage.
    static platform::Task<> RefreshAsync();
    // Fills the main menu's campaign-button link and the progression's campaign refresh.
    static void Install();
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif
};

}  // namespace Game::MetaUI::Home
