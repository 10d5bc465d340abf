#pragma once

#include <memory>
#include <unordered_map>

#include "core/result.h"
#include "core/text_of.h"
#include "platform/console.h"

namespace Quendar::Core::FSM {

// One state of a flat machine keyed by the enumeration T; PT is what it is entered with.
template <class PT, class T>
class IState {
public:
    virtual ~IState() = default;
    virtual T EnumType() const = 0;
    virtual void OnEnter(PT param) = 0;
    virtual void OnUpdate() = 0;
    virtual void OnExit() = 0;
    virtual void OnLateUpdate() = 0;
    virtual void OnFixedUpdate() = 0;
};

template <class PT, class T>
class IStateMachine {
public:
    virtual ~IStateMachine() = default;
    virtual Result<T> CurrentStateType() const = 0;
    virtual void AddState(T stateType, std::shared_ptr<IState<PT, T>> state) = 0;
    virtual void SetState(T stateType, PT args) = 0;
    virtual void Update() = 0;
    virtual void FixedUpdate() = 0;
    virtual void LateUpdate() = 0;
};

namespace detail {
// The behaviour both machines share; `Owner` supplies the duplicate-state message.
template <class PT, class T>
struct StateTable {
    std::unordered_map<T, std::shared_ptr<IState<PT, T>>> states;
    IState<PT, T>* current = nullptr;

    Result<T> CurrentStateType() const {
        if (!current) return Result<T>::Err(std::string("Current state is null"));
        return Result<T>::Ok(current->EnumType());
    }
    // False when the key is taken (the first registration stays).
    bool Add(T stateType, std::shared_ptr<IState<PT, T>> state) {
        return states.emplace(stateType, std::move(state)).second;
    }
    void Set(T stateType, PT args) {
        if (current && current->EnumType() == stateType) return;
        auto it = states.find(stateType);
        if (it == states.end() || !it->second) return;
        if (current) current->OnExit();
        current = it->second.get();
        current->OnEnter(std::move(args));
    }
};
}  // namespace detail

// A flat, synchronous machine driven by its owner.
template <class PT, class T>
class StateMachine : public IStateMachine<PT, T> {
public:
    Result<T> CurrentStateType() const override { return table_.CurrentStateType(); }
    void AddState(T stateType, std::shared_ptr<IState<PT, T>> state) override {
        if (!table_.Add(stateType, std::move(state)))
            platform::Console::Error("Already has state " + TextOf(stateType));
    }
    void SetState(T stateType, PT args) override { table_.Set(stateType, std::move(args)); }
    void Update() override {
        if (table_.current) table_.current->OnUpdate();
    }
    // Forwarded only once a subclass has set isInitialized.
    void FixedUpdate() override {
        if (isInitialized && table_.current) table_.current->OnFixedUpdate();
    }
    void LateUpdate() override {
        if (table_.current) table_.current->OnLateUpdate();
    }

protected:
    bool isInitialized = false;

private:
    detail::StateTable<PT, T> table_;
};

}  // namespace Quendar::Core::FSM
