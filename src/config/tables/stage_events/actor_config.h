#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "config/records/data_table_config.h"

namespace Game::Config {

// A dialogue speaker and the localisation key of its name.
struct ActorRecord {
    int32_t id = 0;
    std::string keyLocalize;
    int32_t KeyToSearch() const { return id; }
};
RECORD_FIELDS(ActorRecord, FIELD(id), FIELD(keyLocalize))

// Read on its own by the dialogue authoring; not among the tables loaded at start.
class ActorConfig final : public DataTableConfig<int32_t, ActorRecord> {
public:
    ActorConfig() { serializerType = SerializerType::Csv; }

    // The speakers a dialogue step can name, as (label, actor id): "Player" (0), then every actor
    // under its localisation key, in row order.
    std::vector<std::pair<std::string, int32_t>> SpeakerOptions() const {
        std::vector<std::pair<std::string, int32_t>> options{{"Player", 0}};
        for (const auto& actor : Records().Values()) options.emplace_back(actor.keyLocalize, actor.id);
        return options;
    }
};

}  // namespace Game::Config
