/*
 * Builds a passive from its config record and decides whether it may trigger on an event. The
 * constructors lead to Resolve, which settles the logic name, instance rule and stack limit and
 * then fetches the logic object; the copy constructor takes over the resolved values instead. The
 * stack manager refers back to its passive, so each constructor that brings in a manager has to
 * bind it to the new object.
 */
#include "run/entities/passive.h"

#include <fmt/format.h>

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "run/entities/passive_tables.h"

namespace Game {

using Quendar::Core::TypeBinder::Binded;

// A configId of -1 means the passive has no record, so the tables are not searched.
Passive::Passive(PassiveType type_, int32_t configId_, std::string logic_)
    : Passive(type_, configId_ == -1 ? nullptr : PassiveTables::Find(type_, configId_), configId_,
              std::move(logic_)) {}

Passive::Passive(PassiveType type_, std::shared_ptr<const Config::PassiveRecord> record, int32_t configId_,
                 std::string logic_)
    : configId(configId_), type(type_) {
    stackManager.SetHasStack(this);
    Resolve(configId_ == -1 ? nullptr : std::move(record), std::move(logic_));
}

Passive::Passive(StackManager stackManager_, int32_t triggeredTimes_, PassiveType type_, int32_t configId_,
                 std::string logic_)
    : Passive(type_, configId_, std::move(logic_)) {
    stackManager = std::move(stackManager_);
    // The assignment replaced the manager bound by the delegated constructor, so the new one is
    // bound before its state is recalculated.
    stackManager.SetHasStack(this);
    stackManager.RecalculateState();
    triggeredTimes = triggeredTimes_;
}

Passive::Passive(const Passive& other)
    : IHasStack(other),
      stackManager(other.stackManager),
      triggeredTimes(other.triggeredTimes),
      configId(other.configId),
      type(other.type),
      logic(other.logic),
      config_(other.config_),
      hasMultipleInstance_(other.hasMultipleInstance_),
      maxStack_(other.maxStack_),
      logic_(other.logic_) {
    // Without this the copied manager would still refer to the passive it was copied from.
    stackManager.SetHasStack(this);
}

void Passive::Resolve(std::shared_ptr<const Config::PassiveRecord> record, std::string givenLogic) {
    config_ = std::move(record);
    if (config_) {
        // A logic name passed in wins over the one in the record, while the instance rule and
        // stack limit come from the record regardless.
        logic = givenLogic.empty() ? config_->logic : std::move(givenLogic);
        hasMultipleInstance_ = config_->hasMultipleInstance;
        maxStack_ = config_->maxStack;
    } else {
        logic = std::move(givenLogic);
        hasMultipleInstance_ = false;
        maxStack_ = 1;
    }
    // Has to follow both branches, since it looks up the name they settle on.
    logic_ = Binded<IPassiveLogic>::Get(logic);
}

bool Passive::IsAllowToTrigger(BaseGameplayModeData& data, Entity& owner, const EventContext& context) const {
    // The calls below go through logic_, so a name without a bound logic ends here. The context is
    // judged last, after stack and trigger limit have passed.
    if (!logic_) return false;
    // A passive added with no stack stays in its group but has nothing to trigger with.
    if (stackManager.CurrentStack <= 0) return false;
    if (logic_->IsReachedMaxTimeTrigger(owner, triggeredTimes)) return false;
    return logic_->IsValidContext(data, owner, context);
}

std::string Passive::ToString() const {
    return fmt::format("Passive {{ type = {}, configId = {}, logic = {}, stack = {} }}",
                       platform::EnumName(type), configId, logic, stackManager.CurrentStack);
}

}  // namespace Game
