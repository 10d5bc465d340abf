#pragma once

#include <memory>

#include "run/entities/damage.h"

namespace Game::Passives {

// What a fatal-damage converter asks of whoever set it up.
class IFatalDamageCallback {
public:
    virtual ~IFatalDamageCallback() = default;
    virtual bool IsActive() const = 0;
    virtual void Trigger() = 0;
    virtual bool IsNeededToRemove() { return true; }
};

// Caps a fatal hit so that its receiver keeps 1 health. Nothing in the damage pipeline consults it
// yet; it is kept complete so that a perk can.
class LastChance final : public ConvertDamageCallback {
public:
    LastChance(int32_t priority, std::shared_ptr<IFatalDamageCallback> callback)
        : ConvertDamageCallback(priority), callback(std::move(callback)) {}

    bool Invoke(Damage& damage, float health, float block, float& newHealth, float& newBlock,
                Damage& lastDamage, Damage& newDamage) override;
    bool IsActive() const override { return callback && callback->IsActive(); }

    std::shared_ptr<IFatalDamageCallback> callback;
};

}  // namespace Game::Passives
