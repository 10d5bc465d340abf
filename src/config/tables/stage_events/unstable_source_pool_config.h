#pragma once

#include "config/converters/unstable_sources_json_converter.h"
#include "config/tables/stage_events/named_pool_config.h"
#include "config/tables/stage_events/pool_tables_fwd.h"

namespace Game::Config {

// A table of drifting pools: under each id the sources a draw picks from, by their drifting
// weights. `Record` holds `id`, `pools` (UnstableWeightElement of the key enum) and `kTableClass`.
template <class Record>
class UnstableSourcePoolConfig final : public NamedPoolConfig<Record> {
public:
    using Element = typename decltype(Record::pools)::value_type;
    using SourcesJsonConverter = UnstableSourcesJsonConverter<decltype(Element::key)>;
};

}  // namespace Game::Config
