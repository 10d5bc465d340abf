#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "core/result.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/services/ports/new_feature_popup_state.h"
#include "run/services/ports/popup_controller.h"

namespace platform {
class Button;
class Image;
class RectTransform;
class UIEffect;
}  // namespace platform

namespace Game::Widgets {
class BaseLockElement;
}

namespace Game::RetentionLayer::Timers {
class TimerCountdown;
}

namespace Game::MetaUI::Home {

// The campaign view's button bar: the start button every campaign run begins at, the drawer, the
// idle and chapter clear rewards, the seven-day quest, the chapter pack with its countdown, the
// privilege cards and the challenge placeholder. Buttons show by the feature unlocks; four of
// them lend the new-feature announcement its icon, name and target.
class ContainerButtons final : public platform::Component {
public:
    struct State {
        int32_t chapterId = 0;
        friend bool operator==(const State&, const State&) = default;
    };

    static constexpr const char* CHAPTER_PACK_TIMER_KEY = "ChapterPackTimerKey";

    platform::Button* btnDrawer = nullptr;
    platform::Button* btnStart = nullptr;
    platform::Image* imageBtnIdleReward = nullptr;
    platform::UIEffect* uiEffectBtnIdleReward = nullptr;
    platform::Button* btnIdleReward = nullptr;
    platform::Button* btnChapterReward = nullptr;
    platform::Button* btnChallenge = nullptr;
    platform::Image* imageBtnSevenQuest = nullptr;
    platform::Button* btnSevenQuest = nullptr;
    platform::Image* imageBtnChapterPack = nullptr;
    platform::Button* btnChapterPack = nullptr;
    RetentionLayer::Timers::TimerCountdown* timerChapterPack = nullptr;
    platform::Image* imageBtnPrivilegeCard = nullptr;
    platform::Button* btnPrivilegeCard = nullptr;
    ::Game::Widgets::BaseLockElement* lockBtnStart = nullptr;

    ~ContainerButtons() override;

    // Binds the eight buttons (each once); always Ok.
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token);
    // Takes the state and sets every button's look; completes at once.
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    // Takes the bar's listener off the meta clock; the countdown keeps running.
    platform::Task<> HideAsync(platform::CancellationToken token);

    void SetupCampaignBtn();
    void SetupIdleReward();
    void SetupSevenQuest();
    void SetupPrivilegeCard();
    void SetupChapterPackButtons();

    platform::RectTransform* GetRectButtonStart() const;
    const State& CurrentState() const noexcept { return _state; }
    // The start path of the last battle tap is still running (a tap now does nothing).
    bool IsStarting() const noexcept { return *_starting; }

    void OnClickDrawer();
    void OnClickBattle();
    void OnClickIdleReward();
    void OnClickChapterReward();
    void OnClickChallenge();
    void OnClickChapterPack();
    void OnClickPrivilegeCard();
    void OnClickSevenQuest();

    const GameSystem::Features::Provider& GetFeatureSevenDayQuestProvider();
    const GameSystem::Features::Provider& GetFeatureChapterPackProvider();
    const GameSystem::Features::Provider& GetFeaturePrivilegeProvider();
    const GameSystem::Features::Provider& GetIdleRewardProvider();

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    platform::Task<> ReevaluateNextFrame();
    static GameSystem::Features::Provider BuildProvider(platform::Button* button, platform::Image* image,
                                                        const char* name, float endSize);

    State _state;
    bool _initTimer = false;
    std::shared_ptr<bool> _starting = std::make_shared<bool>(false);
    std::optional<GameSystem::Features::Provider> _sevenDayQuestProvider;
    std::optional<GameSystem::Features::Provider> _chapterPackProvider;
    std::optional<GameSystem::Features::Provider> _privilegeProvider;
    std::optional<GameSystem::Features::Provider> _idleRewardProvider;
};

}  // namespace Game::MetaUI::Home
