#pragma once

#include "core/state_machine/state_machine.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace Quendar::Core::FSM {

// The same machine as a scene component: the frame loop drives its update, late and fixed ticks.
template <class PT, class T>
class MonoStateMachine : public platform::Component, public IStateMachine<PT, T> {
public:
    Result<T> CurrentStateType() const override { return table_.CurrentStateType(); }
    void AddState(T stateType, std::shared_ptr<IState<PT, T>> state) override {
        if (!table_.Add(stateType, std::move(state)))
            platform::Console::Error(gameObject().name() + " already has state " + TextOf(stateType));
    }
    void SetState(T stateType, PT args) override { table_.Set(stateType, std::move(args)); }

    // One override serves both the component hook and the machine's tick.
    void Update() override {
        if (table_.current) table_.current->OnUpdate();
    }
    void FixedUpdate() override {
        if (isInitialized && table_.current) table_.current->OnFixedUpdate();
    }
    void LateUpdate() override {
        if (table_.current) table_.current->OnLateUpdate();
    }

protected:
    uint32_t Hooks() const override {
        return platform::kUpdateHook | platform::kLateUpdateHook | platform::kFixedUpdateHook;
    }

    bool isInitialized = false;

private:
    detail::StateTable<PT, T> table_;
};

}  // namespace Quendar::Core::FSM
