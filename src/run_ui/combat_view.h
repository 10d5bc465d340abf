#pragma once

#include <memory>
#include <string>

#include "combat_world/combat_view.h"
#include "navigation/i_view_state.h"
#include "navigation/view/base_view.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run_ui/token_queue_collection.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace Game {
class Portal;
}  // namespace Game

namespace Game::Widgets {
class ItemQueueCollection;
}  // namespace Game::Widgets

namespace Game::RunUI {

// What the combat screen is set up with: the run model. Equal when it is the same run model.
struct CombatViewStateRecord final : Quendar::Navigation::IViewState {
    explicit CombatViewStateRecord(BaseGameplayModeData* data = nullptr) : data(data) {}
    BaseGameplayModeData* data = nullptr;
    friend bool operator==(const CombatViewStateRecord& a, const CombatViewStateRecord& b) {
        return a.data == b.data;
    }
};

// The battle's screen layer: the round and wave header, the inventory button, the claw tokens
// and the grabbed items with the portals they come out of. The combat world owns the one
// instance and shows and hides it itself; it never enters the view stack.
class CombatView final : public Navigation::View::BaseView, public ICombatView {
public:
    using State = CombatViewStateRecord;
    static constexpr const char* kHeaderFormat = "Round <size=36>{0}</size> - Wave <size=36>{1}/{2}</size>";

    struct Settings {
        platform::Text* runProgressText = nullptr;
        platform::Button* btnInventory = nullptr;
        TokenQueueCollection* tokenQueue = nullptr;
        Portal* tokenPortal = nullptr;
        Widgets::ItemQueueCollection* itemQueueCollection = nullptr;
        Portal* itemPortal = nullptr;
    };
    Settings settings;

    Navigation::View::ViewIndex ViewIndex() const override { return Navigation::View::ViewIndex::Combat; }
    platform::Component& ViewComponent() override { return *this; }

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    // Another state type is an invalid-cast error; the header follows the run model's battle.
    platform::Task<> SetupAsync(std::shared_ptr<Quendar::Navigation::IViewState> viewState,
                                platform::CancellationToken token) override;
    // The world's form of the same set-up.
    platform::Task<> SetupAsync(const CombatViewState& state, platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    // Deactivates the screen.
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    void UpdateTurn(const CombatStateData& data) override;
    // Empties the item queue, then the tokens.
    void DisposeCombat() override;
    void ActiveButton(bool active) override;

    IItemQueueCollection& ItemQueueCollection() override;
    ITokenQueue& TokenQueue() override;
    IPortal& ItemPortal() override;
    IPortal& TokenPortal() override;

    // The state of the last set-up; null before one.
    const std::shared_ptr<const State>& state() const noexcept { return state_; }
    static std::string HeaderText(const CombatStateData& data);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void Apply(std::shared_ptr<const State> state);

    std::shared_ptr<const State> state_;
};

// The placeholder view the run's start switches the view stack to, so that no menu view stays
// on screen while the run's own screens show.
class EmptyView final : public Navigation::View::BaseView {
public:
    // The one state it takes: none.
    struct State final : Quendar::Navigation::IViewState {
        static const std::shared_ptr<State>& Empty() {
            static const std::shared_ptr<State> empty = std::make_shared<State>();
            return empty;
        }
    };

    Navigation::View::ViewIndex ViewIndex() const override { return Navigation::View::ViewIndex::Empty; }
    std::shared_ptr<platform::Component> Clone() const override;
};

}  // namespace Game::RunUI
