#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/state_machine/async_state.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Quendar::Core {

// The state framework of runs, battles, the day loop and the tutorial. Each state is a machine
// that may hold child states (at most one per class); states move on by sending trigger ids,
// looked up from the sender down its active chain, then (detached) from the root down.
//
// Everything runs on the main thread, with no lock and no queue: a trigger sent during a change
// acts at once on the pointers of that moment. A parent names the new child as current from the
// moment its entry starts, so a state may send its next trigger from its own EnteringAsync.
class AsyncHierarchyStateMachine : public IContext, public IAsyncState {
public:
    // `root` is the root of the tree; null for the root itself.
    explicit AsyncHierarchyStateMachine(AsyncHierarchyStateMachine* root = nullptr) : _root(root) {}
    ~AsyncHierarchyStateMachine() override;
    AsyncHierarchyStateMachine(const AsyncHierarchyStateMachine&) = delete;
    AsyncHierarchyStateMachine& operator=(const AsyncHierarchyStateMachine&) = delete;

    // Building. The first child added is the default one. Both return this machine for chaining.
    AsyncHierarchyStateMachine& AddSubState(std::shared_ptr<AsyncHierarchyStateMachine> subState);
    // Registers the edge on `from`; both ends are checked by class among this machine's children.
    AsyncHierarchyStateMachine& AddTransition(AsyncHierarchyStateMachine& from,
                                              const AsyncHierarchyStateMachine& to, int32_t trigger);

    // Moves the tree on. A trigger nobody on this state's active chain takes is handed, detached,
    // to the root; only the root itself fails with "Trigger {0} was not consumed by any transition!".
    platform::Task<> SendTriggerAsync(int32_t trigger, platform::CancellationToken token = {});

    // Enters this state, then its current child (the default one when there is none): the whole
    // active chain top-down, each OnEnteredAsync after its children's.
    platform::Task<> EnterAsync(IContext* context, platform::CancellationToken token) final;
    // Leaves the active chain bottom-up. The current child is kept: entering again resumes it.
    platform::Task<> ExitAsync(platform::CancellationToken token) final;
    // Cancels every entry still under way anywhere in this tree (a child's call goes to its root):
    // each EnteringAsync and OnEnteredAsync is handed a token linked to the tree's, so their waits
    // end cancelled. An owner about to let the tree go calls it first, so that nothing a state
    // awaits resumes into a state that is gone. Entries started later are cancelled at once.
    void CancelRunning();
    bool IsRunningCancelled() const noexcept;
    // The tree's own token, which CancelRunning cancels: for the waits a state starts that outlive
    // its entry (an answer left waiting on a popup, a task it lets run on), so that they end with
    // the entries when the owner lets the tree go.
    platform::CancellationToken RunningToken() const noexcept;
    // Rewinds the subtree to its default children; nothing is exited or entered.
    platform::Task<> ResetAsync(platform::CancellationToken token = {});
    // The tree's own initialisation: all children together, then this state. (InitializeAsync of
    // the initialisable interface keeps its default and does not run this.)
    platform::Task<> InitializeTreeAsync(platform::CancellationToken token = {});
    // OnUpdate down the active chain.
    void Update() final;

    bool IsInitialized() const override { return _isInitialized; }
    void SetIsInitialized(bool value) noexcept { _isInitialized = value; }

    AsyncHierarchyStateMachine* Root() const noexcept { return _root; }
    AsyncHierarchyStateMachine* Parent() const noexcept { return _parent; }
    AsyncHierarchyStateMachine* CurrentSubState() const noexcept { return _currentSubState; }
    AsyncHierarchyStateMachine* DefaultSubState() const noexcept { return _defaultSubState; }
    // The child of class T, or null.
    template <class T>
    T* GetSubState() const {
        auto it = _subStates.find(std::type_index(typeid(T)));
        return it == _subStates.end() ? nullptr : static_cast<T*>(it->second);
    }

    // The class name without namespaces, as the console lines show it.
    const std::string& ShortName() const;

protected:
    virtual platform::Task<> OnResetAsync(platform::CancellationToken token);
    // Writes "Enter {0}"; game states override it, call it, and send their next trigger from it.
    virtual platform::Task<> EnteringAsync(IContext* context, platform::CancellationToken token);
    virtual platform::Task<> OnEnteredAsync(IContext* context, platform::CancellationToken token);
    virtual void OnUpdate() {}
    virtual platform::Task<> OnExitAsync(platform::CancellationToken token);

private:
    platform::Task<> ChangeSubStateAsync(AsyncHierarchyStateMachine* state,
                                         platform::CancellationToken token);
    AsyncHierarchyStateMachine* FindSubState(const std::type_info& type) const;

    AsyncHierarchyStateMachine& TreeRoot() noexcept { return _root ? *_root : *this; }
    const AsyncHierarchyStateMachine& TreeRoot() const noexcept { return _root ? *_root : *this; }

    AsyncHierarchyStateMachine* _root;
    platform::CancellationTokenSource running_;  // the root's: cancels the tree's entries
    AsyncHierarchyStateMachine* _defaultSubState = nullptr;
    AsyncHierarchyStateMachine* _currentSubState = nullptr;
    AsyncHierarchyStateMachine* _parent = nullptr;
    std::unordered_map<std::type_index, AsyncHierarchyStateMachine*> _subStates;
    std::vector<std::shared_ptr<AsyncHierarchyStateMachine>> subStateOrder_;  // owns the children
    std::unordered_map<int32_t, AsyncHierarchyStateMachine*> _transitions;    // targets are siblings
    bool _isInitialized = false;
    mutable std::string shortName_;
};

}  // namespace Quendar::Core
