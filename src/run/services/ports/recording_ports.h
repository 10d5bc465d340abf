#pragma once

// Recording stand-ins for the meta-game services, kept together because they are small and a
// test of the run's services installs several at once. Later targets link them too.

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/enums/enum.h"
#include "platform/tasks/completion_source.h"
#include "platform/tasks/scheduler.h"
#include "run/combat_model/world/stage_event_view.h"
#include "run/services/ports/classes_api.h"
#include "run/services/ports/equipments_api.h"
#include "run/services/ports/experiences_api.h"
#include "run/services/ports/home_setting_operations.h"
#include "run/services/ports/inventories_api.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/privilege_cards_api.h"
#include "run/services/ports/resource_operations.h"
#include "run/services/ports/talents_api.h"
#include "run/services/ports/tutorials_api.h"
#include "run/services/ports/tutorials_controller.h"

namespace Game::GameSystem {

class RecordingClassesApi final : public IClassesApi {
public:
    int32_t selectedClassId = 1;
    std::map<int32_t, Class> classes;
    std::vector<std::pair<int32_t, int32_t>> claims;  // (class id, reward id)

    int32_t GetSelectedClassId() const override { return selectedClassId; }
    bool TryGetClass(int32_t id, Class& value) const override {
        auto it = classes.find(id);
        if (it == classes.end()) return false;
        value = it->second;
        return true;
    }
    void ClaimReward(int32_t classId, int32_t rewardId) override { claims.emplace_back(classId, rewardId); }
};

// Answers the meta game's own walk and records each question.
class RecordingExperiencesApi final : public IExperiencesApi {
public:
    mutable std::vector<std::pair<int32_t, std::vector<std::pair<int32_t, int32_t>>>> calls;

    LevelInfo GetLevelInfo(int32_t currentExp,
                           const std::vector<std::pair<int32_t, int32_t>>& levels) const override {
        calls.emplace_back(currentExp, levels);
        return Walk(currentExp, levels);
    }
};

class RecordingInventoriesApi final : public IInventoriesApi {
public:
    std::vector<Resource> added;
    void AddResource(const Resource& resource) override { added.push_back(resource); }
};

class RecordingTalentsApi final : public ITalentsApi {
public:
    std::vector<Config::TalentRecord> unlocked;
    std::vector<Config::TalentRecord> GetUnlockedTalents() const override { return unlocked; }
};

class RecordingEquipmentsApi final : public IEquipmentsApi {
public:
    std::vector<EquippedItem> equipped;
    float highestStatPower = 0;
    int32_t saves = 0;

    std::vector<EquippedItem> GetEquipmentInSlots() const override { return equipped; }
    // The equipped items in the first slots, the rest empty.
    std::vector<EquippedItem> GetAllEquipmentInSlots() const override {
        std::vector<EquippedItem> all = equipped;
        EquippedItem empty;
        empty.isEmptySlot = true;
        empty.isEmptyEquipment = true;
        while (all.size() < 6) all.push_back(empty);
        return all;
    }
    float GetHighestStatPower() const override { return highestStatPower; }
    void SaveHighestStatPower(float power) override {
        highestStatPower = power;
        ++saves;
    }
};

class RecordingPrivilegeCardsApi final : public IPrivilegeCardsApi {
public:
    RetentionLayer::PrivilegeType owned = RetentionLayer::PrivilegeType::None;
    bool HasPrivilege(RetentionLayer::PrivilegeType type) const override {
        return (static_cast<int32_t>(owned) & static_cast<int32_t>(type)) == static_cast<int32_t>(type);
    }
};

// Completes at once unless told to fail.
class RecordingResourceOperations final : public IResourceOperations {
public:
    std::vector<std::vector<Resource>> shown;
    std::exception_ptr failWith;

    platform::Task<> ShowMergedRewardsAsync(std::vector<Resource> resources, std::function<void()>,
                                            platform::CancellationToken) override {
        shown.push_back(std::move(resources));
        if (failWith) return platform::FromException(failWith);
        return platform::CompletedTask();
    }
    // Answers the resource's type and id as its title and description.
    EconomyTooltipElementState GetResourceTooltip(const Resource& resource) override {
        return {resource, {platform::EnumName(resource.type), resource.id.ToString()}};
    }

    // One information request: which call, and what it was handed.
    struct InfoCall {
        std::string call;  // "TryShowInfo" or "ShowInfo"
        int32_t index = 0;
        Resource resource;
        Quendar::Core::Utils::ITooltipProcessor* processor = nullptr;
        Widgets::IElementHighlight* highlight = nullptr;
    };
    std::vector<InfoCall> infoCalls;
    int32_t hides = 0;
    // What TryShowInfo answers (ok unless a test sets an error).
    Quendar::Core::Result<> tryShowInfoResult = Quendar::Core::Result<>::Ok();

    Quendar::Core::Result<> TryShowInfo(int32_t index, const Resource& resource,
                                        Quendar::Core::Utils::ITooltipProcessor* processor,
                                        Widgets::IElementHighlight* highlight) override {
        infoCalls.push_back({"TryShowInfo", index, resource, processor, highlight});
        return tryShowInfoResult;
    }
    void ShowInfo(int32_t index, const Resource& resource, Quendar::Core::Utils::ITooltipProcessor* processor,
                  Widgets::IElementHighlight* highlight = nullptr) override {
        infoCalls.push_back({"ShowInfo", index, resource, processor, highlight});
    }
    void HideInfo() override { ++hides; }
};

class RecordingHomeSettingOperations final : public IHomeSettingOperations {
public:
    int32_t initializations = 0;
    // Called on each Initialize, so a test can see what ran before it.
    std::function<void()> onInitialize;
    void Initialize() override {
        ++initializations;
        if (onInitialize) onInitialize();
    }
};

class RecordingPopupController final : public IPopupController {
public:
    struct Shown {
        PopupIndex index;
        std::shared_ptr<IPopupState> state;
    };
    std::vector<Shown> shown;
    std::vector<PopupIndex> hidden;
    // The popups open now, bottom first: a shown one goes on top, a hidden one leaves.
    std::vector<PopupIndex> stack;
    std::exception_ptr failWith;

    platform::Task<> ShowPopupAsync(PopupIndex index, std::shared_ptr<IPopupState> state,
                                    platform::CancellationToken) override {
        shown.push_back({index, std::move(state)});
        if (failWith) return platform::FromException(failWith);
        std::erase(stack, index);
        stack.push_back(index);
        return platform::CompletedTask();
    }
    platform::Task<> HidePopupAsync(PopupIndex index, platform::CancellationToken) override {
        hidden.push_back(index);
        std::erase(stack, index);
        return platform::CompletedTask();
    }
    PopupIndex GetTopPopup() const override { return stack.empty() ? PopupIndex::None : stack.back(); }
    int32_t hideAllCalls = 0;
    platform::Task<> HideAllPopupAsync(platform::CancellationToken) override {
        ++hideAllCalls;
        for (PopupIndex index : stack) hidden.push_back(index);
        stack.clear();
        return platform::CompletedTask();
    }
    // The views GetPopupAsync hands out; an index without one gets null.
    std::map<PopupIndex, std::shared_ptr<IPopupView>> views;
    platform::Task<std::shared_ptr<IPopupView>> GetPopupAsync(PopupIndex index,
                                                              platform::CancellationToken) override {
        auto it = views.find(index);
        co_return it == views.end() ? nullptr : it->second;
    }
    bool TryGetPopup(PopupIndex index, std::shared_ptr<IPopupView>& popup) const override {
        auto it = views.find(index);
        popup = it == views.end() ? nullptr : it->second;
        return popup != nullptr;
    }
    // The state of the last showing of `index`, as the popup's own record; null when none.
    template <class State>
    std::shared_ptr<State> LastState(PopupIndex index) const {
        for (auto it = shown.rbegin(); it != shown.rend(); ++it)
            if (it->index == index) return std::dynamic_pointer_cast<State>(it->state);
        return nullptr;
    }
};

// The finished tutorials in memory, and every FinishTutorial in order.
class RecordingTutorialsApi final : public ITutorialsApi {
public:
    std::vector<RetentionLayer::TutorialsType> finished;
    bool IsFinishTutorial(RetentionLayer::TutorialsType type) const override {
        return std::find(finished.begin(), finished.end(), type) != finished.end();
    }
    void FinishTutorial(RetentionLayer::TutorialsType type) override { finished.push_back(type); }
};

// The overlay stand-in: not running unless a test says so. It keeps every run's steps, asks each
// step its click area as the overlay would, and plays them in one frame without waiting for taps;
// while they play the view's choices, when it has one, are off, so a scripted player waits.
class RecordingTutorialsController final : public ITutorialsController {
public:
    bool running = false;
    bool finish = false;
    int32_t enableCalls = 0;
    int32_t temporaryDisableCalls = 0;
    std::vector<bool> blockRaycasts;
    std::vector<std::vector<TutorialProvider>> runs;
    // The click area of every step played, in order.
    std::vector<FocusTarget> clickAreas;
    IStageEventView* view = nullptr;

    bool IsRunning() const override { return running; }
    bool IsFinish() const override { return finish; }
    void Enable() override { ++enableCalls; }
    void TemporaryDisable() override { ++temporaryDisableCalls; }
    void SetBlockRaycasts(bool isBlockRaycasts) override { blockRaycasts.push_back(isBlockRaycasts); }
    platform::Task<> RunAsync(State state, platform::CancellationToken token) override {
        running = true;
        finish = false;
        for (const auto& step : state.providers) clickAreas.push_back(step.rectAreaOnClick());
        runs.push_back(state.providers);
        if (view) view->SetInteractableChoice(false);
        struct Done {
            RecordingTutorialsController& self;
            ~Done() {
                self.running = false;
                if (self.view) self.view->SetInteractableChoice(true);
            }
        } done{*this};
        co_await platform::NextFrame(token);
        if (state.onFinish) state.onFinish();
        finish = true;
    }
};

}  // namespace Game::GameSystem
