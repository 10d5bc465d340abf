/*
 * Moves a tree of states from one active chain to another. A trigger is matched against the edge
 * tables from its sender downwards, and the parent of the state that holds the edge swaps its
 * current child: the old chain exits, the pointer moves, the new chain enters. The
 * _currentSubState pointers are the shared state, and since nothing queues, a nested trigger sees
 * and changes them in the middle of an outer change. Cancellation is shared through the root's
 * token source. Children have to be added before the transitions that join them.
 */
#include "core/state_machine/async_hierarchy_state_machine.h"

#include <fmt/format.h>

#include "core/class_name.h"
#include "platform/console.h"
#include "platform/tasks/when_all.h"

namespace Quendar::Core {
namespace {

// Kept out of the coroutines so that their frames on the stack stay small: a chain of
// transitions that never suspends nests once per transition.
[[gnu::noinline]] void LogChange(const AsyncHierarchyStateMachine& parent,
                                 const AsyncHierarchyStateMachine* from,
                                 const AsyncHierarchyStateMachine& to) {
    // A parent that was never entered has no current child, so `from` may be null and prints as an
    // empty name.
    platform::Console::Log(fmt::format("{} change sub state from {} to {}", parent.ShortName(),
                                       from ? from->ShortName() : std::string(), to.ShortName()));
}

[[gnu::noinline]] platform::Task<> NotConsumed(int32_t trigger) {
    return platform::FromException(std::make_exception_ptr(
        Exception(fmt::format("Trigger {} was not consumed by any transition!", trigger),
                  ExceptionKind::InvalidOperation)));
}

}  // namespace

AsyncHierarchyStateMachine::~AsyncHierarchyStateMachine() = default;

const std::string& AsyncHierarchyStateMachine::ShortName() const {
    // Filled on first use rather than in the constructor, where typeid(*this) would still give the
    // class under construction and that name would be kept.
    if (shortName_.empty()) shortName_ = ShortClassName(typeid(*this));
    return shortName_;
}

AsyncHierarchyStateMachine& AsyncHierarchyStateMachine::AddSubState(
    std::shared_ptr<AsyncHierarchyStateMachine> subState) {
    if (!subState) Throw(ExceptionKind::ArgumentNull, "Value cannot be null. (Parameter 'subState')");
    // A duplicate can only occur once the map has an entry, so a rejected child never becomes the
    // default.
    if (_subStates.empty()) _defaultSubState = subState.get();
    subState->_parent = this;
    const AsyncHierarchyStateMachine& addedState = *subState;  // typeid of a plain reference
    const bool added = _subStates.emplace(std::type_index(typeid(addedState)), subState.get()).second;
    if (!added) {
        Throw(ExceptionKind::Argument, fmt::format("State {} already contains a substate of type {}",
                                                   ClassName(typeid(*this)), ClassName(typeid(addedState))));
    }
    // The map holds bare pointers and this vector holds the ownership. It also fixes the order in
    // which reset and initialisation start the children, which the unordered map could not.
    subStateOrder_.push_back(std::move(subState));
    return *this;
}

AsyncHierarchyStateMachine& AsyncHierarchyStateMachine::AddTransition(AsyncHierarchyStateMachine& from,
                                                                      const AsyncHierarchyStateMachine& to,
                                                                      int32_t trigger) {
    if (!_subStates.contains(std::type_index(typeid(from))))
        Throw(ExceptionKind::InvalidOperation,
              fmt::format("State {} does not have a sub-state of type {} to transition from.",
                          ClassName(typeid(*this)), ClassName(typeid(from))));
    // The edge will point to the child registered under this class, so `to` serves only to name a
    // type.
    auto target = _subStates.find(std::type_index(typeid(to)));
    if (target == _subStates.end())
        Throw(ExceptionKind::InvalidOperation,
              fmt::format("State {} does not have a sub-state of type {} to transition to.",
                          ClassName(typeid(*this)), ClassName(typeid(to))));
    // One target per trigger on each source state: emplace leaves the first edge in place and
    // reports the second.
    if (!from._transitions.emplace(trigger, target->second).second)
        Throw(ExceptionKind::Argument, fmt::format("State {} already contains a transition for trigger {}",
                                                   ClassName(typeid(from)), trigger));
    return *this;
}

// Not a coroutine itself: the change it starts is returned as is, one frame less per transition.
platform::Task<> AsyncHierarchyStateMachine::SendTriggerAsync(int32_t trigger,
                                                              platform::CancellationToken token) {
    // The match nearest the sender wins, and edges on its ancestors are not seen on this walk; the
    // hand-over to the root below is what reaches them.
    for (AsyncHierarchyStateMachine* state = this; state; state = state->_currentSubState) {
        auto it = state->_transitions.find(trigger);
        if (it == state->_transitions.end()) continue;
        // Only a parent can swap states, so an edge found on a parentless state counts as consumed
        // and changes nothing.
        if (!state->_parent) return platform::CompletedTask();
        return state->_parent->ChangeSubStateAsync(it->second, std::move(token));
    }
    if (_root) {
        // The root looks again from the top; the sender does not see how that ends.
        _root->SendTriggerAsync(trigger, std::move(token)).Forget();
        return platform::CompletedTask();
    }
    // Reached only where _root is null, so a trigger is handed over at most once before it fails.
    return NotConsumed(trigger);
}

AsyncHierarchyStateMachine* AsyncHierarchyStateMachine::FindSubState(const std::type_info& type) const {
    auto it = _subStates.find(std::type_index(type));
    if (it == _subStates.end())
        Throw(ExceptionKind::KeyNotFound,
              fmt::format("The given key '{}' was not present in the dictionary.", ClassName(type)));
    return it->second;
}

platform::Task<> AsyncHierarchyStateMachine::ChangeSubStateAsync(AsyncHierarchyStateMachine* state,
                                                                 platform::CancellationToken token) {
    // Written before the check for the same state, so a trigger that leads to the current child
    // still leaves its line.
    LogChange(*this, _currentSubState, *state);
    AsyncHierarchyStateMachine* newState = FindSubState(typeid(*state));
    if (_currentSubState == newState) {
        if (newState->CanTransitionToSelf()) co_await newState->ReEnterAsync(this, token);
        co_return;
    }
    // The old child stays current while it leaves; the new one is current from its entry on.
    if (_currentSubState) co_await _currentSubState->ExitAsync(token);
    // Assigned before the entry, not after. If B, while entering, at once sends the parent on to
    // C, the nested change sets C; an assignment placed after the await would then put B back.
    _currentSubState = newState;
    co_await newState->EnterAsync(this, token);
}

platform::Task<> AsyncHierarchyStateMachine::EnterAsync(IContext* context,
                                                        platform::CancellationToken token) {
    // The sender's token joined with the tree's, which its owner cancels before it lets the tree go.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, TreeRoot().running_.Token()});
    // The linked source lives in this coroutine's frame, so it lasts through all three awaits that
    // use its token. Children link again on top of this token.
    const platform::CancellationToken entry = linked.Token();
    co_await EnteringAsync(context, entry);
    // Chosen only after EnteringAsync has finished, so a child that became current in the
    // meantime, or was kept from an earlier visit, is not replaced by the default.
    if (!_currentSubState) _currentSubState = _defaultSubState;
    if (_currentSubState) co_await _currentSubState->EnterAsync(this, entry);
    co_await OnEnteredAsync(context, entry);
}

void AsyncHierarchyStateMachine::CancelRunning() {
    auto& root = TreeRoot();
    // Nothing in the class renews running_, so a cancelled tree stays cancelled for good.
    if (!root.running_.IsCancellationRequested()) root.running_.Cancel();
}

bool AsyncHierarchyStateMachine::IsRunningCancelled() const noexcept {
    return TreeRoot().running_.IsCancellationRequested();
}

platform::CancellationToken AsyncHierarchyStateMachine::RunningToken() const noexcept {
    return TreeRoot().running_.Token();
}

platform::Task<> AsyncHierarchyStateMachine::ExitAsync(platform::CancellationToken token) {
    if (_currentSubState) co_await _currentSubState->ExitAsync(token);
    co_await OnExitAsync(token);
}

platform::Task<> AsyncHierarchyStateMachine::ResetAsync(platform::CancellationToken token) {
    _currentSubState = _defaultSubState;
    std::vector<platform::Task<>> children;
    children.reserve(subStateOrder_.size());
    // Every child is started before the first is awaited, the inactive ones too, and each does the
    // same with its own children. OnResetAsync therefore runs on a subtree whose pointers are
    // already rewound.
    for (auto& child : subStateOrder_) children.push_back(child->ResetAsync(token));
    co_await platform::WhenAll(std::move(children));
    co_await OnResetAsync(token);
}

platform::Task<> AsyncHierarchyStateMachine::InitializeTreeAsync(platform::CancellationToken token) {
    std::vector<platform::Task<>> children;
    children.reserve(subStateOrder_.size());
    for (auto& child : subStateOrder_) children.push_back(child->InitializeTreeAsync(token));
    co_await platform::WhenAll(std::move(children));
    // Set after the children are awaited, so the flags turn true from the leaves up.
    _isInitialized = true;
}

void AsyncHierarchyStateMachine::Update() {
    // The child pointer is read after OnUpdate returns, so if a state's OnUpdate switches its own
    // child, the new child gets this tick.
    for (AsyncHierarchyStateMachine* state = this; state; state = state->_currentSubState) state->OnUpdate();
}

platform::Task<> AsyncHierarchyStateMachine::OnResetAsync(platform::CancellationToken) {
    return platform::CompletedTask();
}

platform::Task<> AsyncHierarchyStateMachine::EnteringAsync(IContext*, platform::CancellationToken) {
    platform::Console::Log("Enter " + ShortName());
    return platform::CompletedTask();
}

platform::Task<> AsyncHierarchyStateMachine::OnEnteredAsync(IContext*, platform::CancellationToken) {
    return platform::CompletedTask();
}

platform::Task<> AsyncHierarchyStateMachine::OnExitAsync(platform::CancellationToken) {
    return platform::CompletedTask();
}

}  // namespace Quendar::Core
