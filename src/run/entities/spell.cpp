/*
 * Creates spells from their configuration records and keeps them in numbered slots. A Spell can
 * exist without a record or logic; it then never allows a trigger, and TryAddSpellToSlot refuses
 * to store it. The slot map holds shared pointers, so a spell handed out by the manager is the
 * stored one, and changes to its cooldown are seen on both sides.
 */
#include "run/entities/spell.h"

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "config/loader/loader.h"
#include "config/loader/table_set.h"

namespace Game {

using Quendar::Core::TypeBinder::Binded;

namespace {
std::shared_ptr<const Config::SpellRecord> FindSpellRecord(int32_t id) {
    auto table = Config::Loader::SpellConfig();
    if (!table) return nullptr;
    const Config::SpellRecord* record = (*table)[id];
    // The pointer refers to the record but shares ownership of the table, so the record stays
    // valid for as long as a spell holds it.
    return record ? std::shared_ptr<const Config::SpellRecord>(table, record) : nullptr;
}
}  // namespace

// Without a record the given id and cooldown are kept, while config_ and logic_ stay empty.
Spell::Spell(int32_t configId_, int32_t cooldown_)
    : configId(configId_), cooldown(cooldown_), config_(FindSpellRecord(configId_)) {
    if (config_) logic_ = Binded<ISpellLogic>::Get(config_->logic);
}

Spell::Spell(std::shared_ptr<const Config::SpellRecord> record) : config_(std::move(record)) {
    // A null record leaves id and cooldown at 0 and the logic empty.
    if (!config_) return;
    configId = config_->id;
    cooldown = config_->initialCooldown;
    auto logic = Binded<ISpellLogic>::GetSafe(config_->logic);
    if (!logic.IsErr()) logic_ = logic.Value;
}

std::shared_ptr<Spell> Spell::CreateFromConfigId(int32_t configId) {
    // The result is never null, even for an unknown id; callers check Config() and Logic()
    // instead.
    return std::make_shared<Spell>(FindSpellRecord(configId));
}

bool Spell::IsAllowToTrigger(BaseGameplayModeData& data, Entity& owner, const EventContext& context) const {
    if (cooldown > 0 || !logic_) return false;
    return logic_->IsValidContext(data, owner, context);
}

SpellManager::SpellManager() {
    // Slots 0 to 3 exist from the start, each holding null.
    for (int32_t slot = 0; slot < 4; ++slot) spells.emplace(slot, nullptr);
}

bool SpellManager::TryAddSpellToSlot(int32_t slot, int32_t configId, std::shared_ptr<Spell>& spell) {
    spell = nullptr;
    auto it = spells.find(slot);
    // A slot missing from the map, as after RemoveSpellAtSlot, counts as free just like one
    // holding null.
    if (it != spells.end() && it->second) return false;
    auto created = Spell::CreateFromConfigId(configId);
    if (!created->Config() || !created->Logic()) return false;
    spells[slot] = created;
    spell = std::move(created);
    return true;
}

bool SpellManager::TryGetSpellWithConfigId(int32_t configId, std::shared_ptr<Spell>& spell) const {
    // The map is ordered, so if two slots hold the same spell id, the lowest slot wins.
    for (const auto& [slot, s] : spells)
        if (s && s->configId == configId) {
            spell = s;
            return true;
        }
    spell = nullptr;
    return false;
}

std::unique_ptr<SpellManager> SpellManager::Clone() const {
    std::map<int32_t, std::shared_ptr<Spell>> copy;
    // Each spell is copied so that cooldowns run apart, but the copies share the record and the
    // logic object; null slots are kept.
    for (const auto& [slot, s] : spells) copy.emplace(slot, s ? std::make_shared<Spell>(*s) : nullptr);
    return std::make_unique<SpellManager>(std::move(copy));
}

}  // namespace Game
