// Arbitrary bytes as a saved run, read the way the game reads its "GameplayData" record: a first
// byte 'B' reads the rest as the battle record alone, anything else reads all the bytes as the
// whole run. A read may fail, drop members or keep one it reports (a chapter without a row is kept
// so the run is set aside, not lost); it must never crash, leak or hang, and what it read must be a
// fixed point: written and read again, it writes the same text, and reports no error the first
// read did not.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "config/loader/loader.h"
#include "core/json/json_convert_data.h"
#include "platform/assets/file_asset_store.h"
#include "platform/console.h"
#include "run/base_gameplay_mode.h"
#include "run/combat_model/combat_state_data_json.h"
#include "run/entities/entity_json.h"

namespace {

std::vector<std::string>* errors = nullptr;

void Collect(const platform::json::MemberError& e) {
    if (errors) errors->push_back(std::string(e.path) + ": " + std::string(e.message));
}

template <class T>
std::vector<std::string> Read(std::string_view text, T& into, const platform::json::JsonSettings& settings,
                              bool& read) {
    std::vector<std::string> found;
    errors = &found;
    read = Game::EntityRecords::ReadRunRecord(text, into, settings);
    errors = nullptr;
    std::sort(found.begin(), found.end());
    return found;
}

template <class T>
void RoundTrip(std::string_view text) {
    platform::json::JsonSettings settings = Quendar::Core::JsonConvertData::Settings();
    settings.onMemberError = &Collect;
    T first;
    bool read = false;
    const std::vector<std::string> kept = Read(text, first, settings, read);
    if (!read) return;
    const std::string once = Game::EntityRecords::WriteRunRecord(first, settings);
    T second;
    const std::vector<std::string> again = Read(once, second, settings, read);
    const std::string twice = Game::EntityRecords::WriteRunRecord(second, settings);
    std::vector<std::string> added;
    std::set_difference(again.begin(), again.end(), kept.begin(), kept.end(), std::back_inserter(added));
    if (!read || !added.empty() || twice != once) {
        std::fprintf(stderr, "round trip broken (%zu new member errors%s%s):\n%s\n%s\n", added.size(),
                     added.empty() ? "" : ", the first: ", added.empty() ? "" : added.front().c_str(),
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
