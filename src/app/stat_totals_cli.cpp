/*
 * Computes the meta stat totals for a hand-given list of skills. The list is parsed first, then
 * tables and bindings are loaded, and recording ports stand in for the player's talents and
 * equipment before the totals are read.
 */
#include "app/stat_totals_cli.h"

#include <charconv>
#include <iostream>
#include <memory>
#include <string>

#include "app/headless/battle_harness.h"
#include "app/register_all_bindings.h"
#include "platform/enums/enum.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"
#include "run/services/stat_operations.h"

namespace Game::App {

std::optional<std::vector<int32_t>> ReadStatTotals(const CommandLine& line) {
    const std::string text = line.Text("--skills");
    std::vector<int32_t> ids;
    size_t start = 0;
    // For "3054,3007" the pieces are 0 to 4 and 5 to 9, and start then becomes 10, past the size
    // of 9. An empty text skips the loop and gives an empty list, which is valid.
    while (start <= text.size() && !text.empty()) {
        const size_t end = std::min(text.find(',', start), text.size());
        int32_t id = 0;
        const auto [rest, error] = std::from_chars(text.data() + start, text.data() + end, id);
        // A piece has to be a number right up to its comma: "30x", an empty piece, a trailing
        // comma and a value too large for 32 bits all reject the whole list.
        if (error != std::errc() || rest != text.data() + end || end == start) return std::nullopt;
        ids.push_back(id);
        start = end + 1;
    }
    return ids;
}

int RunStatTotals(const CommandLine& line) {
    const auto skills = ReadStatTotals(line);
    if (!skills) {
        std::cerr << "clawrun: --skills takes skill ids separated by commas, like 3054,3007\n";
        return 2;
    }
    if (auto error = Headless::BattleHarness::LoadTables(); !error.empty()) {
        std::cerr << "clawrun: " << error << "\n";
        return 1;
    }
    RegisterAllBindings();
    using GameSystem::Port;
    // Installed after the bindings, so the totals are read from these ports.
    Port<GameSystem::ITalentsApi>::Install(std::make_shared<GameSystem::RecordingTalentsApi>());
    auto equipments = std::make_shared<GameSystem::RecordingEquipmentsApi>();
    equipments->equipped.push_back({false, false, {}, *skills});
    Port<GameSystem::IEquipmentsApi>::Install(equipments);
    for (const auto& [type, value] : GameSystem::Operations::StatOperations::GetTotalStats())
        std::cout << platform::EnumName(type) << " " << value << "\n";
    return 0;
}

}  // namespace Game::App
