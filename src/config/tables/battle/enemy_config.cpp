/*
 * Converts an enemy's intent cell into nested lists of keys, and reads the same value from JSON,
 * where null is settled before the generic array reader runs.
 */
#include "config/tables/battle/enemy_config.h"

#include "config/cells/cell_text.h"

namespace Game::Config {

namespace CellText = Game::Configurations::Converter::CellText;

EnemyRecord::IntentLoop EnemyRecord::MonsterCharacterIndicesJsonConverter::Parse(std::string_view text) {
    IntentLoop loop;
    if (text.empty()) return loop;
    for (auto step : CellText::Split(text, ';')) {
        // The reference holds only until the next emplace_back may move the steps, so each step is
        // filled completely before another is added.
        auto& keys = loop.emplace_back();
        for (auto key : CellText::Split(step, '~')) keys.emplace_back(key);
    }
    return loop;
}

void EnemyRecord::MonsterCharacterIndicesJsonConverter::ReadToken(const platform::json::Json& j,
                                                                  IntentLoop& value,
                                                                  platform::json::ReadContext& ctx) {
    if (j.is_null()) {
        value.clear();
        return;
    }
    if (!j.is_array()) FailNotText(j, ctx);
    platform::json::ReadValue(j, value, ctx);
}

}  // namespace Game::Config
