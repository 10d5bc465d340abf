/*
 * Turns a battle's state and its board into JSON and back. The battle's writer and reader hand the
 * board to the Formation pair under enemyFormation, and lists of entities go through the shared
 * entity helpers. Reading fills an object that already exists, member by member, and the turn and
 * wave counters are checked only once the members they depend on are in. Board slots may be filled
 * later than the rest, through a callback given to Identities, so the object being read must stay
 * at its address until that callback has run.
 */
#include "run/combat_model/combat_state_data_json.h"

namespace platform::json {

using namespace Game::EntityRecords;

void JsonTraits<Game::Formation>::Write(JsonWriter& w, const Game::Formation& f, WriteContext& ctx) {
    w.BeginObject();
    // Read takes an entry's position in this array as its slot number, so the order of f.entities
    // has to be kept.
    w.Key("minions");
    WriteEntityList(w, f.entities, ctx);
    w.Key("formationType");
    w.String(platform::EnumName(f.formationType));
    w.EndObject();
}

void JsonTraits<Game::Formation>::Read(const Json& j, Game::Formation& f, ReadContext& ctx) {
    ExpectObject(j, "Formation", ctx);
    CheckMembers(j, "Formation", {"minions", "formationType"}, ctx);
    // The board is emptied first, so enemies and mask bits it held before cannot survive when
    // minions is absent or unreadable. It also gives f.entities the six elements that place
    // indexes later.
    f.entities.assign(Game::Formation::MAX_SIZE, nullptr);
    f.mask = 0;
    ReadMember(j, "minions", "Formation", ctx, [&](const Json& v) {
        if (!v.is_array()) FailRead(ctx, "Cannot read the board: an array is expected.");
        const auto& array = *v.get_ptr<const Json::array_t*>();
        // The slots live on the heap under shared ownership because place may run after this
        // lambda has returned; a local vector would be gone by then.
        auto slots = std::make_shared<std::vector<std::shared_ptr<Game::Entity>>>(Game::Formation::MAX_SIZE);
        const size_t depth = ctx.path.size();
        // Both bounds are needed. With 8 entries the first six are read and the rest ignored; with
        // 4, slots 4 and 5 stay null. Either length is then reported below, and the board is still
        // filled.
        for (size_t i = 0; i < array.size() && i < slots->size(); ++i) {
            ctx.path.push_back({{}, static_cast<int64_t>(i)});
            ReadEntity(array[i], (*slots)[i], Game::EntityType::Enemy, ctx);
            // Cuts the path back to the length it had before the loop, so the next index replaces
            // this one instead of nesting under it.
            ctx.path.resize(depth);
        }
        // The board has six slots whatever the text holds.
        if (array.size() != static_cast<size_t>(Game::Formation::MAX_SIZE))
            ctx.ReportMemberError("Formation", "minions",
                                  "The board holds " + std::to_string(array.size()) + " slots instead of 6.");
        // Holds slots by value but the board by reference: the copy keeps the slots alive, while
        // nothing here keeps the board alive or in place.
        auto place = [slots, &f] {
            // The cast yields null for an entity that is not an EnemyEntity, so such an entry
            // becomes an empty slot.
            for (size_t i = 0; i < slots->size(); ++i)
                f.entities[i] = std::dynamic_pointer_cast<Game::EnemyEntity>((*slots)[i]);
            // Has to follow the loop, since the mask and the dead list are derived from the slots
            // just filled.
            f.RebuildFromSlots();
        };
        // With an Identities object current, placing waits for its AfterResolve, as a slot may not
        // hold its final entity yet. Without one there is nothing to wait for and the board is
        // filled at once.
        if (auto* ids = Identities::Current())
            ids->AfterResolve(1, place);
        else
            place();
    });
    ReadMember(j, "formationType", "Formation", ctx, [&](const Json& v) {
        // Read into a copy, so the board's own type is assigned only after the value has passed
        // the check for a defined name.
        Game::FormationType read = f.formationType;
        ReadValue(v, read, ctx);
        if (!platform::EnumIsDefined(read))
            FailRead(ctx, "Formation type " + std::to_string(static_cast<int32_t>(read)) +
                              " is not one of the game's.");
        f.formationType = read;
    });
}

namespace {
template <class E>
void WriteList(JsonWriter& w, std::string_view key, const std::vector<std::shared_ptr<E>>& list,
               WriteContext& ctx) {
    w.Key(key);
    WriteEntityList(w, list, ctx);
}
template <class E>
void ReadList(const Json& j, std::string_view key, std::vector<std::shared_ptr<E>>& list, ReadContext& ctx) {
    ReadMember(j, key, "CombatStateData", ctx, [&](const Json& v) { ReadEntityList(v, list, ctx); });
}
}  // namespace

void JsonTraits<Game::CombatStateData>::Write(JsonWriter& w, const Game::CombatStateData& d,
                                              WriteContext& ctx) {
    w.BeginObject();
    WriteList(w, "deadEntities", d.deadEntities, ctx);
    // A battle without a result gets no battleResult key at all, instead of a null one.
    if (d.battleResult) {
        w.Key("battleResult");
        WriteValue(w, *d.battleResult, ctx);
    }
    w.Key("enemyFormation");
    WriteValue(w, d.enemyFormation, ctx);
    WriteList(w, "grabbedItemsOfCurrentToken", d.grabbedItemsOfCurrentToken, ctx);
    WriteList(w, "itemUsedThisGrab", d.itemUsedThisGrab, ctx);
    WriteList(w, "itemUsedThisTurn", d.itemUsedThisTurn, ctx);
    w.Key("currentTokenIndexThisTurn");
    w.Int(d.currentTokenIndexThisTurn);
    WriteList(w, "hand", d.hand, ctx);
    w.Key("deck");
    w.BeginObject();
    // The deck is written in place as three named piles; the names, underscores included, must
    // match those the reader looks up.
    WriteList(w, "_discardPile", d.deck->DiscardPile(), ctx);
    WriteList(w, "_drawPile", d.deck->DrawPile(), ctx);
    WriteList(w, "_consumedPile", d.deck->ConsumedPile(), ctx);
    w.EndObject();
    w.Key("waves");
    WriteValue(w, d.waves, ctx);
    w.Key("clawMachineWaterLevel");
    w.Int(d.clawMachineWaterLevel);
    w.Key("waterType");
    w.String(platform::EnumName(d.waterType));
    w.Key("waveIndex");
    w.Int(d.waveIndex);
    w.Key("neutralItemDropThisBattle");
    w.Int(d.neutralItemDropThisBattle);
    w.Key("enemyStatMultipliers");
    WriteValue(w, d.enemyStatMultipliers, ctx);
    w.Key("battleDifficulty");
    w.String(platform::EnumName(d.battleDifficulty));
    w.Key("playerTurnCount");
    w.Int(d.playerTurnCount);
    w.EndObject();
}

void JsonTraits<Game::CombatStateData>::Read(const Json& j, Game::CombatStateData& d, ReadContext& ctx) {
    constexpr std::string_view type = "CombatStateData";
    ExpectObject(j, type, ctx);
    // These names mirror the keys Write emits. A new field has to be added in three places: Write,
    // this list and the reads below.
    CheckMembers(j, type,
                 {"deadEntities", "battleResult", "enemyFormation", "grabbedItemsOfCurrentToken",
                  "itemUsedThisGrab", "itemUsedThisTurn", "currentTokenIndexThisTurn", "hand", "deck",
                  "waves", "clawMachineWaterLevel", "waterType", "waveIndex", "neutralItemDropThisBattle",
                  "enemyStatMultipliers", "battleDifficulty", "playerTurnCount"},
                 ctx);
    ReadList(j, "deadEntities", d.deadEntities, ctx);
    ReadMember(j, "battleResult", type, ctx, [&](const Json& v) {
        Game::BattleResult r;
        ReadValue(v, r, ctx);
        d.battleResult = r;
    });
    ReadMember(j, "enemyFormation", type, ctx, [&](const Json& v) { ReadValue(v, d.enemyFormation, ctx); });
    ReadList(j, "grabbedItemsOfCurrentToken", d.grabbedItemsOfCurrentToken, ctx);
    ReadList(j, "itemUsedThisGrab", d.itemUsedThisGrab, ctx);
    ReadList(j, "itemUsedThisTurn", d.itemUsedThisTurn, ctx);
    ReadPlain(j, "currentTokenIndexThisTurn", type, ctx, d.currentTokenIndexThisTurn);
    ReadList(j, "hand", d.hand, ctx);
    // The piles are read into the deck the constructor made, so its random stream stays as it was
    // until SetRandom replaces it.
    ReadMember(j, "deck", type, ctx, [&](const Json& v) {
        ExpectObject(v, "ItemDeck", ctx);
        CheckMembers(v, "ItemDeck", {"_discardPile", "_drawPile", "_consumedPile"}, ctx);
        ReadList(v, "_discardPile", d.deck->MutableDiscardPile(), ctx);
        ReadList(v, "_drawPile", d.deck->MutableDrawPile(), ctx);
        ReadList(v, "_consumedPile", d.deck->MutableConsumedPile(), ctx);
    });
    ReadPlain(j, "waves", type, ctx, d.waves);
    ReadPlain(j, "clawMachineWaterLevel", type, ctx, d.clawMachineWaterLevel);
    ReadPlain(j, "waterType", type, ctx, d.waterType);
    ReadPlain(j, "waveIndex", type, ctx, d.waveIndex);
    ReadPlain(j, "neutralItemDropThisBattle", type, ctx, d.neutralItemDropThisBattle);
    ReadMember(j, "enemyStatMultipliers", type, ctx, [&](const Json& v) {
        // Filled aside and moved in whole at the end, so multipliers already in d are replaced and
        // not merged with those read.
        std::map<Game::StatType, float> m;
        ExpectObject(v, type, ctx);
        ForEachMember(v, [&](const std::string& key, const Json& value) {
            // The try sits inside the loop so that one bad entry costs only itself: it is reported
            // under its key and the others are kept. The value is read before the key is parsed
            // and inserted, so a failure in either leaves no half-made entry in the map.
            try {
                float f = 0;
                ReadValue(value, f, ctx);
                m[ParseKey<Game::StatType>(key, ctx)] = f;
            } catch (const std::exception& e) {
                ctx.ReportMemberError(type, key, e.what());
            }
        });
        d.enemyStatMultipliers = std::move(m);
    });
    ReadPlain(j, "battleDifficulty", type, ctx, d.battleDifficulty);
    ReadPlain(j, "playerTurnCount", type, ctx, d.playerTurnCount);
    // -1 before the hero's first turn.
    if (d.playerTurnCount < -1) {
        // The member's own read is over, so its name is put on the path again for the report and
        // taken off right after.
        ctx.path.push_back({"playerTurnCount"});
        ctx.ReportMemberError(
            type, "playerTurnCount",
            "Turn count " + std::to_string(d.playerTurnCount) + " is below -1; -1 is kept.");
        ctx.path.pop_back();
        d.playerTurnCount = -1;
    }
    // -1 before the first wave; past the last, the battle would look for a wave that is not there.
    const int32_t waves = static_cast<int32_t>(d.waves.size());
    // Needs both waves and waveIndex already read. With 3 waves, 5 becomes 2 and -4 becomes -1;
    // with no waves, 0 is out of range too and becomes 0 - 1 = -1, the value for a battle that has
    // not begun its first wave.
    if (d.waveIndex < -1 || d.waveIndex >= waves) {
        const int32_t kept = d.waveIndex >= waves ? waves - 1 : -1;
        ctx.path.push_back({"waveIndex"});
        ctx.ReportMemberError(type, "waveIndex",
                              "Wave " + std::to_string(d.waveIndex) + " is not one of the battle's " +
                                  std::to_string(waves) + " waves; " + std::to_string(kept) + " is kept.");
        ctx.path.pop_back();
        d.waveIndex = kept;
    }
}

}  // namespace platform::json
