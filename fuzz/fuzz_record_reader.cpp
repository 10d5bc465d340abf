// Arbitrary bytes as a stored save record, read through the converter the save storages use
// (member errors recovered, "$type" tags honoured). A read may fail or leave members at their
// defaults; it must never crash, leak or hang, and whatever it reads must write back out.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/i_data.h"
#include "core/json/flag_converter.h"
#include "core/json/json_convert_data.h"
#include "platform/console.h"
#include "platform/json/json.h"

namespace fuzz {

enum class Slot : int32_t { None = 0, Hook = 1, Bag = 2, Belt = 4, Crown = 8 };
ENUM_FLAGS(Slot, None, Hook, Bag, Belt, Crown)

enum class Phase : int32_t { Map = 0, Battle = 3, Reward = 7 };
ENUM_NAMES(Phase, Map, Battle, Reward)

struct Effect {
    virtual ~Effect() = default;
    int32_t turns = 0;
};
RECORD_FIELDS(Effect, FIELD(turns))

struct Burn : Effect {
    float damage = 0;
};
RECORD_FIELDS_DERIVED(Burn, Effect, FIELD(damage))

struct Shield : Effect {
    std::vector<int32_t> layers;
};
RECORD_FIELDS_DERIVED(Shield, Effect, FIELD(layers))

struct ItemState {
    std::string id;
    int32_t rank = 0;
    std::optional<int64_t> boughtAt;
    std::vector<std::string> passives;
    std::map<std::string, int32_t> counters;
};
RECORD_FIELDS(ItemState, FIELD(id), FIELD(rank), FIELD(boughtAt), FIELD(passives), FIELD(counters))

struct UnitState {
    int32_t hp = 0;
    double position = 0;
    Slot slots = Slot::None;
    std::vector<ItemState> items;
    std::vector<std::unique_ptr<Effect>> effects;
    std::unique_ptr<Effect> aura;
};
RECORD_FIELDS(UnitState, FIELD(hp), FIELD(position), FIELD_WITH(slots, Quendar::Core::FlagConverter),
              FIELD(items), FIELD(effects), FIELD(aura))

// About the shape of a saved run: scalars, nested lists of records, maps keyed by enums and text,
// polymorphic members and a list of lists.
struct RunSave : Quendar::Core::IData {
    int64_t seed = 0;
    uint32_t steps = 0;
    std::string hero;
    bool tutorial = false;
    Phase phase = Phase::Map;
    std::vector<UnitState> formation;
    std::vector<std::vector<int32_t>> deckPiles;
    std::map<Phase, std::vector<ItemState>> rewards;
    std::optional<UnitState> boss;
};
RECORD_FIELDS_DERIVED(RunSave, Quendar::Core::IData, FIELD(seed), FIELD(steps), FIELD(hero), FIELD(tutorial),
                      FIELD(phase), FIELD(formation), FIELD(deckPiles), FIELD(rewards), FIELD(boss))

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = [] {
        platform::json::TypeRegistry<fuzz::Effect>::Register<fuzz::Burn>("Burn");
        platform::json::TypeRegistry<fuzz::Effect>::Register<fuzz::Shield>("Shield");
        return true;
    }();
    (void)registered;
    // Member errors are logged; keep them off stderr and drop them with each input.
    platform::ConsoleCapture quiet(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Quendar::Core::JsonConvertData converter;
    platform::json::ReadReport report;
    auto read = converter.Deserialize<fuzz::RunSave>(text, &report);
    if (!read.IsErr()) (void)converter.Serialize(read.Value);
    return 0;
}
