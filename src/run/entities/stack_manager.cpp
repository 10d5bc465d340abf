/*
 * Adds, removes and scales the stacks of one owner while keeping the entry list and the totals in
 * step. New stacks go to the back and removal starts at the front, so the oldest go first. The
 * owner set through SetHasStack supplies the maximum and decides whether stacks are kept apart;
 * without an owner there is no maximum and stacks merge.
 */
#include "run/entities/stack_manager.h"

#include <algorithm>
#include <cmath>

#include "core/utilities/index_error.h"
#include "run/entities/saturating_cast.h"

namespace Game {

bool StackManager::TryAdd(int32_t stack, bool isSelf, const std::string& key, EntityId sourceId) {
    if (stack < 1) return false;
    const int32_t maxStack = _hasStack ? _hasStack->MaxStack() : 0;
    // Added in 64 bits so the maximum is compared with an unwrapped sum. With 3 held, 4 offered
    // and a maximum of 5, wanted is 5 and added 2.
    int64_t wanted = static_cast<int64_t>(CurrentStack) + stack;
    if (maxStack >= 1) wanted = std::min<int64_t>(wanted, maxStack);
    const int32_t added = static_cast<int32_t>(wanted - CurrentStack);
    // Nothing fits at the maximum; added is even negative when scaling has pushed the total above
    // it.
    if (added <= 0) return false;
    if (_hasStack && _hasStack->HasMultipleInstance()) {
        for (int32_t i = 0; i < added; ++i) stacks_.push_back(CreateNewStack(isSelf, 1, key, sourceId));
    } else if (stacks_.empty()) {
        // Stacks merge only into the newest entry and only if it has the same origin: self,
        // target, self gives three entries.
        stacks_.push_back(CreateNewStack(isSelf, static_cast<int32_t>(wanted), key, sourceId));
    } else if (stacks_.back().isSelf != isSelf) {
        stacks_.push_back(CreateNewStack(isSelf, added, key, sourceId));
    } else {
        stacks_.back().count += added;
    }
    CurrentStack += added;
    (isSelf ? _selfStack : _targetStack) += added;
    return true;
}

bool StackManager::RemoveStack(int32_t stack) {
    while (stack > 0 && !stacks_.empty()) {
        StackData& oldest = stacks_.front();
        const int32_t n = std::min(oldest.count, stack);
        // The totals change before the erase, because oldest refers into the vector and is invalid
        // afterwards. Removing 4 from entries of 2 and 3 drops the first and leaves 1 in the
        // second.
        CurrentStack -= n;
        (oldest.isSelf ? _selfStack : _targetStack) -= n;
        if (oldest.count - n < 1)
            stacks_.erase(stacks_.begin());
        else
            oldest.count -= n;
        stack -= n;
    }
    return IsCompleted();
}

void StackManager::ClearAllStacks() {
    stacks_.clear();
    CurrentStack = _selfStack = _targetStack = 0;
}

void StackManager::RecalculateState() {
    _selfStack = _targetStack = 0;
    for (const auto& s : stacks_) (s.isSelf ? _selfStack : _targetStack) += s.count;
    CurrentStack = _selfStack + _targetStack;
}

int32_t StackManager::RoundStackCount(float stack) {
    // Rounds down, so 2.7 becomes 2 and -0.5 becomes -1.
    return SaturatingToInt32(std::floor(stack));
}

void StackManager::Scale(float multiplier, size_t index, bool capped) {
    Quendar::Core::CheckIndex(static_cast<std::ptrdiff_t>(index), stacks_.size());
    StackData& entry = stacks_[index];
    // A huge or broken multiplier stops at the int range instead of wrapping the count.
    int32_t next = SaturatingToInt32(std::ceil(static_cast<float>(entry.count) * multiplier));
    const int32_t maxStack = _hasStack ? _hasStack->MaxStack() : 0;
    // The maximum limits this one entry, not the sum over all entries.
    if (capped && maxStack >= 1) next = std::min(next, maxStack);
    const int64_t diff = static_cast<int64_t>(next) - entry.count;
    entry.count = next;
    auto shift = [diff](int32_t& total) { total = SaturatingToInt32(static_cast<double>(total + diff)); };
    shift(CurrentStack);
    shift(entry.isSelf ? _selfStack : _targetStack);
}

void StackManager::MultiplyAtIndex(float multiplier, size_t index) {
    Scale(multiplier, index, true);
}
void StackManager::DivideAtIndex(float multiplier, size_t index) {
    // Multiplies by the given factor as well; the only difference from MultiplyAtIndex is that the
    // maximum is not applied.
    Scale(multiplier, index, false);
}

// Without multiple instances the single entry and the totals scale the same way, so the
// totals always match the entries.
void StackManager::Multiply(float multiplier, const std::string&, EntityId) {
    if (multiplier == 1.0f) return;
    if (multiplier == 0.0f) {
        ClearAllStacks();
        return;
    }
    // The cap applies only when growing, so shrinking an entry of 8 by 0.75 under a maximum of 5
    // gives 6. Scale rounds up, so 3 times 0.5 gives 2.
    for (size_t i = 0; i < stacks_.size(); ++i) Scale(multiplier, i, multiplier > 1.0f);
    // Erased after the loop, as erasing inside it would shift the indexes; the totals are then
    // summed afresh from what is left.
    std::erase_if(stacks_, [](const StackData& s) { return s.count < 1; });
    RecalculateState();
}

}  // namespace Game
