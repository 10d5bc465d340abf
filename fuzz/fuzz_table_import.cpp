// Arbitrary bytes as a configuration table's file, imported the way the loader imports it. The
// first byte picks the table: 'J', the alchemist recipes as JSON (records with nested records and
// lists); anything else, the item table as CSV. Bad cells are logged and keep their defaults, a text
// that cannot be read fails the import; neither may crash, leak or hang.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/tables/battle/item_config.h"
#include "config/tables/stage_events/alchemist_config.h"
#include "platform/console.h"

namespace {

template <class Table>
void Import(std::string_view assetPath, Game::Config::SerializerType type, std::string_view text) {
    Table table;
    table.SetAssetPath(std::string(assetPath));
    table.serializerType = type;
    auto imported = table.TryImport(text);
    // A table that imported must also export (JSON is the form that keeps every field).
    if (!imported.IsErr()) {
        table.serializerType = Game::Config::SerializerType::Json;
        (void)table.TryExport();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // Cell errors are logged; keep them off stderr and drop them with each input.
    platform::ConsoleCapture quiet(false);
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] == 'J')
        Import<Game::Config::AlchemistConfig>("Configuration/Alchemist", Game::Config::SerializerType::Json,
                                              text);
    else
        Import<Game::Config::ItemConfig>("Configuration/Item", Game::Config::SerializerType::Csv, text);
    return 0;
}
