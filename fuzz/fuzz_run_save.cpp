// Arbitrary bytes as a saved run, read the way the game reads its "GameplayData" record: a first
// byte 'B' reads the rest as the battle record alone, anything else reads all the bytes as the
// whole run. A read may fail or drop members (each one a member error); it must never crash, leak
// or hang, and what it read must be a fixed point: written and read again, it writes the same
// text, with no member error.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "config/loader/loader.h"
#include "core/json/json_convert_data.h"
#include "platform/assets/file_asset_store.h"
#include "platform/console.h"
#include "run/base_gameplay_mode.h"
#include "run/combat_model/combat_state_data_json.h"
#include "run/entities/entity_json.h"

namespace {

void Quiet(const platform::json::MemberError&) {}

template <class T>
void RoundTrip(std::string_view text) {
    platform::json::JsonSettings settings = Quendar::Core::JsonConvertData::Settings();
    settings.onMemberError = &Quiet;
    T first;
    if (!Game::EntityRecords::ReadRunRecord(text, first, settings)) return;
    const std::string once = Game::EntityRecords::WriteRunRecord(first, settings);
    T second;
    platform::json::ReadReport report;
    const bool read = Game::EntityRecords::ReadRunRecord(once, second, settings, &report);
    const std::string twice = Game::EntityRecords::WriteRunRecord(second, settings);
    if (!read || report.memberErrors != 0 || twice != once) {
        std::fprintf(stderr, "round trip broken (%d member errors):\n%s\n%s\n", report.memberErrors,
                     once.c_str(), twice.c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The shipped tables: items, enemies and classes a save names are looked up in them.
    platform::FileAssetStore store(platform::FileAssetStore::FindDefaultRoot());
    Game::Config::Loader::Install(Game::Config::Loader::BuildSet(store));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Warnings (a raised id counter, an unknown record) are logged; keep them off stderr.
    platform::ConsoleCapture quiet(false);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!text.empty() && text.front() == 'B')
        RoundTrip<Game::CombatStateData>(text.substr(1));
    else
        RoundTrip<Game::BaseGameplayModeData>(text);
    return 0;
}
