#pragma once

namespace Game {

struct BaseGameplayModeData;
struct EventContext;

// What a used item does, bound by its record's trigger-action key. The context is the use's own
// copy: it names the user (Source), the item, and the target slot; the usage may change it.
class IItemUsage {
public:
    virtual ~IItemUsage() = default;
    virtual void Execute(BaseGameplayModeData& data, EventContext& context) = 0;
};

}  // namespace Game
