#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "config/tables/battle/spell_config.h"
#include "run/entities/base_gameplay_mode_data.h"
#include "run/entities/event_context.h"

namespace Game {

class Entity;

class ISpellLogic {
public:
    virtual ~ISpellLogic() = default;
    virtual bool IsValidContext(BaseGameplayModeData& data, Entity& owner, const EventContext& context) = 0;
    virtual bool Invoke(BaseGameplayModeData& data, Entity& owner, EventContext& context) = 0;
};

// A spell of the player: its record, its logic and its cooldown.
class Spell {
public:
    // Looks the record up and resolves its logic without failing (either may stay empty).
    Spell(int32_t configId, int32_t cooldown);
    // From a record: the cooldown starts at the record's initial one.
    explicit Spell(std::shared_ptr<const Config::SpellRecord> record);
    static std::shared_ptr<Spell> CreateFromConfigId(int32_t configId);

    bool IsAllowToTrigger(BaseGameplayModeData& data, Entity& owner, const EventContext& context) const;
    // Joins the trigger clip and runs the logic; a logic that acted starts the cooldown. Defined
    // with the spell operations (it records in the run's scope).
    void Trigger(BaseGameplayModeData& data, Entity& owner, EventContext& context);
    const std::shared_ptr<const Config::SpellRecord>& Config() const noexcept { return config_; }
    const std::shared_ptr<ISpellLogic>& Logic() const noexcept { return logic_; }

    int32_t configId = 0;
    int32_t cooldown = 0;

private:
    std::shared_ptr<const Config::SpellRecord> config_;
    std::shared_ptr<ISpellLogic> logic_;
};

// The player's spells by slot; an empty slot holds null.
class SpellManager {
public:
    SpellManager();
    explicit SpellManager(std::map<int32_t, std::shared_ptr<Spell>> spells_) : spells(std::move(spells_)) {}

    // False (and no spell) when the slot holds a spell, or the spell has no record or logic.
    bool TryAddSpellToSlot(int32_t slot, int32_t configId, std::shared_ptr<Spell>& spell);
    bool RemoveSpellAtSlot(int32_t slot) { return spells.erase(slot) > 0; }
    bool TryGetSpellWithConfigId(int32_t configId, std::shared_ptr<Spell>& spell) const;
    std::unique_ptr<SpellManager> Clone() const;

    std::map<int32_t, std::shared_ptr<Spell>> spells;
};

}  // namespace Game
