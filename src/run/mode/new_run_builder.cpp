/*
 * Fills a run with a new player and the bonuses it carries over from the meta game.
 * BuildNewRunPlayer has BuildPlayer make the entity first, then collects skills, talents and class
 * passives through the operations and ports. Both starts share this path and part only where the
 * kind is checked: the tutorial gets no spell and returns before equipment and power are filled
 * in. The ports for talents and, for a campaign, equipment must be installed before the call.
 */
#include "run/mode/new_run_builder.h"

#include <memory>
#include <utility>

#include "config/loader/loader.h"
#include "config/tables/meta/class_config.h"
#include "config/tables/meta/talent_config.h"
#include "run/entities/guid_provider.h"
#include "run/entities/inventory.h"
#include "run/entities/spell.h"
#include "run/operations/item_operations.h"
#include "run/operations/passive_operations.h"
#include "run/services/class_operations.h"
#include "run/services/equipment_skill_operations.h"
#include "run/services/ports/equipments_api.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/talents_api.h"
#include "run/services/stat_operations.h"

namespace Game {
namespace {

using ClassOps = GameSystem::Operations::ClassOperations;
using MetaStats = GameSystem::Operations::StatOperations;

// Works in a fixed order: class items, currencies, meta totals, fixed stats, then zeros for what
// is still unset.
std::shared_ptr<PlayerEntity> BuildPlayer(int32_t classId, NewRunKind kind) {
    auto player = std::make_shared<PlayerEntity>(
        GuidProvider::NewGid(EntityType::Player), Id(classId), ClassOps::GetItemCategories(classId),
        ClassOps::GetPerkCategories(classId), ClassOps::GetRecipeIndices(classId));
    // Names the player as both parties of the event; every stat set below carries this context.
    const EventContext context(EventType::None, player, player);
    // Without the class table, or a record for this class in it, no starting items are added and
    // building goes on.
    if (const auto classes = Config::Loader::Class::Config()) {
        if (const auto* record = (*classes)[classId]) {
            for (const Id& itemId : record->initialItems)
                (void)player->Inventory().AddItem(
                    Gameplay::Operations::ItemOperations::CreateEntityFromConfigId(itemId, 0, player->guid));
        }
    }
    player->Inventory().AddCurrency(CurrencyType::Coin, 50);
    player->Inventory().AddCurrency(CurrencyType::PerkGem, 1);
    player->Inventory().AddCurrency(CurrencyType::CraftGem, 3);
    StatManager& stats = player->StatManager();
    auto set = [&](StatType type, float amount) { stats.SetStat({type, amount, context}); };
    // Has to come before the fixed stats, because CurrentHealth is then copied from the MaxHealth
    // value in force.
    for (const auto& [type, value] : MetaStats::GetTotalStats()) set(type, value);
    // After the totals, so that these replace any total of the same stat.
    set(StatType::ItemInPoolCapacity, 20);
    set(StatType::NeutralItemInPoolCapacity, 15);
    set(StatType::ItemDropInPoolEachTurnQuantity, 30);
    set(StatType::CurrentHealth, stats.GetStatValue(StatType::MaxHealth));
    set(StatType::AdditionalDamageTakenPercentage, 1);
    set(StatType::NormalClawSize, 1);
    set(StatType::NonBossCoinDropMultiplier, 1);
    set(StatType::ItemRewardAmount, 2);
    set(StatType::PerkRewardAmount, 2);
    // Walks the enum by number from 0 up to PerkRewardAmount, so a stat declared after that one is
    // not filled in here.
    for (int32_t i = 0; i <= static_cast<int32_t>(StatType::PerkRewardAmount); ++i) {
        const auto type = static_cast<StatType>(i);
        float value = 0;
        // A stat that is missing or 0 is set to 0; one holding 5, say, is left alone.
        if (!stats.TryGetStatValue(type, value) || value == 0) set(type, 0);
    }
    if (kind == NewRunKind::Campaign) {
        std::shared_ptr<Spell> spell;
        (void)player->SpellManager().TryAddSpellToSlot(2, 2, spell);
    }
    return player;
}

}  // namespace

void BuildNewRunPlayer(BaseGameplayModeData& run, int32_t classId, NewRunKind kind) {
    run.player = BuildPlayer(classId, kind);
    BonusPlayerData& bonus = run.bonusPlayerData;
    // Back to defaults first, so that building again into the same run does not append to old
    // lists.
    bonus = BonusPlayerData();
    bonus.equipmentSkills =
        GameSystem::Operations::EquipmentSkillOperations::CollectRunSkills(kind == NewRunKind::Campaign);
    // A talent without a Talent passive record is skipped.
    for (const auto& talent : GameSystem::Port<GameSystem::ITalentsApi>::Get().GetUnlockedTalents())
        if (Gameplay::Operations::PassiveOperations::GetPassiveConfig(PassiveType::Talent, talent.perkId))
            bonus.talentPassives.push_back(talent.perkId);
    bonus.classPassives = ClassOps::GetPassives(classId);
    if (kind != NewRunKind::Campaign) return;
    for (const auto& slot : GameSystem::Port<GameSystem::IEquipmentsApi>::Get().GetAllEquipmentInSlots()) {
        // An empty slot still adds an entry, so positions in the list keep matching the slots.
        if (slot.isEmptySlot || slot.isEmptyEquipment) {
            bonus.equipmentModels.push_back(BonusPlayerData::Equipment::Empty());
            continue;
        }
        bonus.equipmentModels.push_back({slot.configId, slot.rarity, slot.level});
    }
    bonus.power = MetaStats::GetPower();
}

}  // namespace Game
