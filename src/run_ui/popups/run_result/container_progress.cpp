/*
 * Plays an account bar and a class bar at the same time, each through its own list of level infos.
 * SetupAsync only stores the state; ShowAsync starts both bars and waits for both. Each bar shows
 * its first info at once, then PlanSegments decides which later infos to move to and for how long,
 * and ShowProgressAsync runs those segments in order.
 */
#include "run_ui/popups/run_result/container_progress.h"

#include <string>
#include <utility>

#include "platform/scene/game_object.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "widgets/ui_utils.h"

namespace Game::RunUI {

using GameSystem::LevelInfo;

namespace {

std::string ExpText(int32_t current, int32_t next) {
    return std::to_string(current) + "/" + std::to_string(next);
}

// Clears the flag however the bars end: done, failed or cancelled.
struct PlayingGuard {
    bool& flag;
    ~PlayingGuard() { flag = false; }
};

}  // namespace

// Returns an empty plan when there is nothing to play: no infos, a first info equal to the last,
// or a start at the maximum level. Otherwise each segment's target is an index into infos.
std::vector<ContainerProgress::Segment> ContainerProgress::PlanSegments(const std::vector<LevelInfo>& infos) {
    std::vector<Segment> plan;
    const size_t n = infos.size();
    if (n == 0 || infos[0] == infos[n - 1] || infos[0].isMaxLevel) return plan;
    int32_t shown = infos[0].currentExp;
    float base = SINGLE_DURATION;
    for (size_t i = 1; i < n; ++i) {
        const LevelInfo& t = infos[i];
        if (t.isMaxLevel) {
            // Reaching the maximum level is a switch without a duration, and later infos are
            // dropped.
            plan.push_back({i, 0, false, true});
            break;
        }
        // The last move eases out at the full base duration. The one before it does too when the
        // last info has the same exp, as nothing is then left to travel.
        const bool soft = i == n - 1 || (i == n - 2 && t.currentExp == infos[n - 1].currentExp);
        if (soft) base = SINGLE_DURATION;
        // The first move takes the whole base; later ones take the share of the target's exp that
        // is new. For exps 100, 200 and 400, the second move lasts 200 / 400, half of
        // SINGLE_DURATION.
        const float duration =
            i == 1 ? base
                   : base * (static_cast<float>(t.currentExp - shown) / static_cast<float>(t.currentExp));
        // Lowered after use, so it shortens the next segment, unless that one is soft and resets
        // the base.
        base -= DECREASE_EACH_RUN;
        plan.push_back({i, duration, soft, false});
        shown = t.currentExp;
    }
    return plan;
}

platform::Task<> ContainerProgress::SetupAsync(State state, platform::CancellationToken) {
    _state = std::move(state);
    co_return;
}

platform::Task<> ContainerProgress::ShowAsync(platform::CancellationToken token) {
    // A call made while the bars run returns at once and does not wait for them.
    if (_isPlaying) co_return;
    _isPlaying = true;
    PlayingGuard guard{_isPlaying};
    std::vector<platform::Task<>> bars;
    // Each bar gets its own copy of the list, so a new set-up during play does not disturb it. A
    // null list becomes an empty one, which leaves that bar untouched.
    bars.push_back(ShowProgressAsync(
        settings.accountLevel,
        _state.accountLevelInfos ? *_state.accountLevelInfos : std::vector<LevelInfo>{}, token));
    bars.push_back(ShowProgressAsync(
        settings.classLevel, _state.classLevelInfos ? *_state.classLevelInfos : std::vector<LevelInfo>{},
        token));
    co_await platform::WhenAll(std::move(bars));
}

// The slider counts from the start of the level, while the text shows totals. With previousExp
// 100, nextExp 300 and currentExp 150, the slider stands at 50 of 200 and the text reads
// "150/300". At the maximum level the slider is full, at 1 of 1, and the exp text is hidden.
void ContainerProgress::SetupProgress(Progress& bar, const LevelInfo& info) {
    if (info.isMaxLevel) {
        if (bar.slider) {
            bar.slider->SetMinValue(0);
            bar.slider->SetMaxValue(1);
            bar.slider->SetValueWithoutNotify(1);
        }
        if (bar.textLevel) bar.textLevel->SetText(Widgets::UIUtils::FormattedMaxLevel(62));
        if (bar.textCurrent) bar.textCurrent->gameObject().SetActive(false);
        return;
    }
    if (bar.textCurrent) {
        bar.textCurrent->gameObject().SetActive(true);
        bar.textCurrent->SetText(ExpText(info.currentExp, info.nextExp));
    }
    if (bar.slider) {
        bar.slider->SetMinValue(0);
        bar.slider->SetMaxValue(static_cast<float>(info.nextExp - info.previousExp));
        bar.slider->SetValueWithoutNotify(static_cast<float>(info.currentExp - info.previousExp));
    }
    if (bar.textLevel) bar.textLevel->SetText(std::to_string(info.level));
}

platform::Task<> ContainerProgress::ShowProgressAsync(Progress& bar, std::vector<LevelInfo> infos,
                                                      platform::CancellationToken token) {
    if (infos.empty()) co_return;
    SetupProgress(bar, infos[0]);
    int32_t shown = infos[0].currentExp;
    for (const Segment& segment : PlanSegments(infos)) {
        const LevelInfo t = infos[segment.target];
        if (segment.toMaxLevel) {
            SetupProgress(bar, t);
            co_return;
        }
        // Range and level switch to the target's before the count starts, because apply measures
        // against the target's previousExp.
        if (bar.slider) bar.slider->SetMaxValue(static_cast<float>(t.nextExp - t.previousExp));
        if (bar.textLevel) bar.textLevel->SetText(std::to_string(t.level));
        auto apply = [&bar, t](int32_t e) {
            if (bar.slider) bar.slider->SetValueWithoutNotify(static_cast<float>(e - t.previousExp));
            if (bar.textCurrent) bar.textCurrent->SetText(ExpText(e, t.nextExp));
        };
        // Two infos with equal exp can give a duration of 0; the bar then jumps without a tween.
        if (segment.duration <= 0) {
            shown = t.currentExp;
            apply(shown);
            continue;
        }
        // The tween reads and writes shown, which lives in this coroutine and so outlasts the wait
        // below.
        auto tween = platform::Tweens::ToInt([&shown] { return shown; },
                                             [&shown, apply](int e) {
                                                 shown = e;
                                                 apply(e);
                                             },
                                             t.currentExp, segment.duration);
        tween->SetEase(segment.outQuad ? platform::Ease::OutQuad : platform::Ease::Linear);
        // Waiting here keeps the segments one after another, each starting from the exp where the
        // last ended.
        co_await tween->AwaitCompletion(token);
        shown = t.currentExp;
    }
}

std::shared_ptr<platform::Component> ContainerProgress::Clone() const {
    auto copy = std::make_shared<ContainerProgress>();
    // Neither the state nor the playing flag is copied, so a clone needs its own SetupAsync.
    copy->settings = settings;
    return copy;
}

void ContainerProgress::RemapReferences(const platform::CloneMap& map) {
    auto& s = settings;
    if (s.playerPortrait) s.playerPortrait = map.Map(s.playerPortrait);
    for (Progress* bar : {&s.accountLevel, &s.classLevel}) {
        bar->slider = map.MapComponent(bar->slider);
        bar->textCurrent = map.MapComponent(bar->textCurrent);
        bar->textBonus = map.MapComponent(bar->textBonus);
        bar->textLevel = map.MapComponent(bar->textLevel);
    }
    s.textTypeClass = map.MapComponent(s.textTypeClass);
}

}  // namespace Game::RunUI
