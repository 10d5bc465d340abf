/*
 * Declares the stack list of one owner together with its totals, split by self and target. The
 * owner is asked through IHasStack for its rules, and StackManager applies them when stacks are
 * added or scaled.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/fields.h"
#include "run/entities/entity_id.h"

namespace Game {

// The stack rules' view of their owner.
class IHasStack {
public:
    virtual ~IHasStack() = default;
    // True gives each added stack its own entry with a count of 1.
    virtual bool HasMultipleInstance() const = 0;
    virtual int32_t MaxStack() const = 0;  // 0 or less: no maximum
};

struct StackData {
    bool isSelf = false;
    int32_t timer = 0;
    int32_t count = 0;
    std::string key;
    EntityId sourceId = EntityId::Empty;
    friend bool operator==(const StackData&, const StackData&) = default;
};
RECORD_FIELDS(StackData, FIELD(isSelf), FIELD(timer), FIELD(count), FIELD(key), FIELD(sourceId))

// The stacks of one passive, oldest first, with the running totals.
class StackManager {
public:
    // The pointer is not owned and must outlive its use here. A copied manager still points to the
    // first owner until this is called again.
    void SetHasStack(const IHasStack* hasStack) noexcept { _hasStack = hasStack; }

    [[nodiscard]] bool TryAdd(int32_t stack, bool isSelf, const std::string& key, EntityId sourceId);
    // Returns whether no stacks remain, not whether any were removed.
    bool RemoveStack(int32_t stack);
    bool IsCompleted() const noexcept { return CurrentStack < 1; }
    void ClearAllStacks();
    void RecalculateState();
    static StackData CreateNewStack(bool isSelf, int32_t stack, std::string key, EntityId sourceId) {
        return StackData{isSelf, 0, stack, std::move(key), sourceId};
    }
    static int32_t RoundStackCount(float stack);
    void Multiply(float multiplier, const std::string& key, EntityId sourceId);
    void MultiplyAtIndex(float multiplier, size_t index);
    void DivideAtIndex(float multiplier, size_t index);

    // The reference follows later changes, but its elements and iterators may become invalid when
    // stacks are added or removed.
    const std::vector<StackData>& Stacks() const noexcept { return stacks_; }
    int32_t SelfStack() const noexcept { return _selfStack; }
    int32_t TargetStack() const noexcept { return _targetStack; }

    // IsCompleted and TryAdd rely on this total, so a direct write must match the entries;
    // RecalculateState rebuilds it from them.
    int32_t CurrentStack = 0;

private:
    friend struct StackManagerJson;
    void Scale(float multiplier, size_t index, bool capped);

    const IHasStack* _hasStack = nullptr;
    std::vector<StackData> stacks_;
    int32_t _selfStack = 0;
    int32_t _targetStack = 0;
};

}  // namespace Game
