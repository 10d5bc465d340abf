/*
 * Declares a combat screen whose queues and portals are small recorders held inside it. Callers
 * reach them through the interface accessors, and their calls end up in the screen's log beside
 * its own. Public fields set how initialization and item pushes turn out, while ShownItems and
 * TokenCount tell what the queues now hold.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "combat_world/combat_view.h"
#include "combat_world/headless/call_log.h"
#include "platform/scene/component.h"

namespace Game::Headless {

// A combat screen that shows nothing and records its calls as "CombatView.<call>", its queues'
// as "ItemQueue.<call>" and "TokenQueue.<call>", its portals' as "ItemPortal.<call>" and
// "TokenPortal.<call>". Hiding deactivates its scene object, as the real screen does.
class RecordingCombatView : public platform::Component, public ICombatView {
public:
    // Pass a log to share it with other recorders; the default makes a fresh one.
    explicit RecordingCombatView(CallLogPtr log = std::make_shared<CallLog>());

    platform::Component& ViewComponent() override { return *this; }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(const CombatViewState& state, platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;
    void UpdateTurn(const CombatStateData& data) override;
    void DisposeCombat() override;
    void ActiveButton(bool active) override;

    // The returned parts are members, so these references last only as long as the view.
    IItemQueueCollection& ItemQueueCollection() override { return itemQueue_; }
    ITokenQueue& TokenQueue() override { return tokenQueue_; }
    IPortal& ItemPortal() override { return itemPortal_; }
    IPortal& TokenPortal() override { return tokenPortal_; }

    // Read during the call to InitializeAsync, so set it beforehand.
    Quendar::Core::Result<> initializeResult = Quendar::Core::Result<>::Ok();
    // Frames a push into the item queue takes.
    int32_t pushFrames = 0;
    // The items now shown in the item queue, first to leave first.
    const std::vector<std::shared_ptr<ItemEntity>>& ShownItems() const noexcept { return itemQueue_.items; }
    // Never below 0: a pop or a loss on an empty queue leaves it there.
    int32_t TokenCount() const noexcept { return tokenQueue_.count; }
    CallLog& Log() const noexcept { return *log_; }
    // Where the item portal stands.
    void SetItemPortalPosition(platform::Vector3 position) { itemPortal_.position = position; }

private:
    struct Items final : IItemQueueCollection {
        Items(CallLog& log, const int32_t& frames) : log(log), frames(frames) {}
        platform::Task<> PushAsync(std::shared_ptr<ItemEntity> item,
                                   platform::CancellationToken token) override;
        platform::Task<> PopAsync(platform::CancellationToken token) override;
        CallLog& log;
        // Refers to the view's pushFrames, so a new value applies to the next push without
        // rebuilding the queue.
        const int32_t& frames;
        std::vector<std::shared_ptr<ItemEntity>> items;
    };
    // Keeps a number instead of the tokens; a pushed config index survives only in the log.
    struct Tokens final : ITokenQueue {
        explicit Tokens(CallLog& log) : log(log) {}
        platform::Task<> PushItemAsync(int32_t configIndex, platform::CancellationToken token) override;
        platform::Task<> PopAsync(platform::CancellationToken token) override;
        platform::Task<> LostAsync(platform::CancellationToken token) override;
        void Clear() override;
        CallLog& log;
        int32_t count = 0;
    };
    struct Portal final : IPortal {
        Portal(CallLog& log, std::string name) : log(log), name(std::move(name)) {}
        void Show() override { log.Add(name + ".Show"); }
        void Hide() override { log.Add(name + ".Hide"); }
        // The same value whether the portal is shown or hidden, and asking for it isn't logged.
        float TransitionDuration() const override { return 0.25f; }
        platform::Vector3 WorldPosition() const override { return position; }
        CallLog& log;
        std::string name;
        platform::Vector3 position{};
    };

    // Must stay above the parts: members are built in declaration order, and the parts'
    // constructors are given the log it points to.
    CallLogPtr log_;
    Items itemQueue_;
    Tokens tokenQueue_;
    Portal itemPortal_;
    Portal tokenPortal_;
};

}  // namespace Game::Headless
