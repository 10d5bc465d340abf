/*
 * Runs the gacha command: starts the meta game on the player's data, lets the asked time pass,
 * optionally rolls, then prints the chests, the counters and the current rotation. PrintGacha
 * collects the counter keys already covered by the chests in one set, so that the remaining
 * counters can be listed without repeats. The run ends with the quit path and a flush of the
 * saves, and the exit code reflects both the roll and the flush.
 */
#include "app/gacha_cli.h"

#include <iostream>
#include <set>
#include <string>

#include "app/meta_start.h"
#include "app/save_store_startup.h"
#include "config/tables/meta/equipment_chest_gacha_config.h"
#include "meta/gacha/equipment_chest.h"
#include "meta/gacha/gacha_systems_api.h"
#include "meta/gacha/rotating_chest_systems.h"
#include "platform/enums/enum.h"
#include "platform/frame_loop.h"

namespace Game::App {
namespace {

namespace Gacha = RetentionLayer::GachaSystems;
namespace Rotating = RetentionLayer::RotatingChestSystems;
using Config::ChestType;

// The amount is left out, because the callers print it themselves: once multiplied by the number
// of rolls, once as rolled.
std::string Kind(const Resource& r) {
    return std::string(platform::EnumName(r.type)) + "~" + r.id.ToString();
}

// One chest's banner as the shop builds it: its triggers with their counters, then the price of
// one and of ten rolls (the full price, then whether the wallet meets it).
void PrintChest(int32_t id, const std::string& type, std::set<std::string>& shown) {
    const auto banner = Gacha::EquipmentChestBanners::BuildShopBanner(id);
    std::cout << "chest " << id << " " << type << ":";
    const auto& pity = banner->Pity();
    std::string triggers;
    for (const auto& [count, key] : pity.PityTriggers()) {
        // The first trigger gets a leading space and the later ones a comma, so an empty string
        // afterwards means that the chest has no triggers.
        triggers += (triggers.empty() ? " " : ", ") + ("pity " + std::to_string(count) + " counter " +
                                                       std::to_string(banner->GetPityTrigger(key)));
    }
    // These keys are noted for PrintGacha, which skips them in its list of other counters.
    for (const auto& [key, counterKey] : pity.PityTriggerCounterKeys()) shown.insert(counterKey);
    std::cout << (triggers.empty() ? " no pity" : triggers);
    for (const int32_t times : {1, 10}) {
        Resource total;
        const auto state = banner->GetCost(times, total);
        // The amount is widened before it is multiplied, so the price of ten rolls is computed in
        // 64 bits.
        std::cout << "; cost " << times << " " << Kind(banner->Cost()) << " "
                  << static_cast<int64_t>(banner->Cost().amount) * times << " " << platform::EnumName(state);
    }
    std::cout << "\n";
}

void PrintGacha(int ended) {
    std::set<std::string> shown;
    for (const ChestType type : {ChestType::Silver, ChestType::Gold, ChestType::Legendary})
        PrintChest(RetentionLayer::StandardChestSystems::API::GetEquipmentChestConfigId(type),
                   platform::EnumName(type), shown);
    const auto rotation = Rotating::API::GetCurrentRotation();
    PrintChest(rotation.equipmentChestConfigId, "Limited", shown);
    // This has to follow the four PrintChest calls, which fill `shown`; run earlier, it would list
    // their counters as well.
    for (const auto& [key, counter] : Gacha::API::GetData()->pityTimes)
        if (!shown.contains(key)) std::cout << "counter " << key << " " << counter << "\n";
    std::cout << "rotations ended: " << ended << "\n";
    std::cout << "rotation " << rotation.rotatingChestId << ": chest " << rotation.equipmentChestConfigId
              << " from " << rotation.startTime.ToString() << " to " << rotation.endTime.ToString() << "\n";
}

#ifndef CLAWRUN_RELEASE
// The debug roll with each result printed; false (said) when it fails.
bool Roll(const CommandLine& line) {
    const auto id = static_cast<int32_t>(line.Whole("--roll", 0));
    const auto count = static_cast<int32_t>(line.Whole("--count", 1));
    // Has tells a given seed of 0 from no seed at all, which the fallback of 0 could not. With a
    // seed given, the source answers the same number at each call.
    if (line.Has("--engine-seed")) {
        const auto seed = static_cast<uint32_t>(line.Whole("--engine-seed", 0));
        Gacha::EquipmentChestBanners::seedSource = [seed] { return seed; };
    }
    int32_t n = 0;
    auto task = Gacha::API::GachaSim(id, count, [&n](const Resource& r) {
        std::cout << "roll " << ++n << ": " << Kind(r) << " " << r.amount << "\n";
    });
    platform::FrameLoop::Main().RunFrames(1, 1.0 / 60);
    if (task.IsFaulted()) {
        try {
            // Asking a faulted task for its result throws the stored exception, which gives the
            // message to print.
            task.Result();
        } catch (const std::exception& e) {
            std::cerr << "clawrun: --roll " << id << " failed: " << e.what() << "\n";
        }
        return false;
    }
    return true;
}
#endif

}  // namespace

// Reads the options only for the record of names that CommandLine keeps. The three roll options
// are left out of release builds, as Roll itself is.
void ReadGachaCommand(const CommandLine& line) {
    (void)line.Text("--device-time");
    (void)line.Whole("--seconds", 0);
#ifndef CLAWRUN_RELEASE
    (void)line.Whole("--roll", 0);
    (void)line.Whole("--count", 1);
    (void)line.Whole("--engine-seed", 0);
#endif
}

int RunGachaCommand(const CommandLine& line) {
    ReadGachaCommand(line);
    int exitCode = 0;
    // The start-up's catch-up counts too: the rotations that ended while the game was closed.
    int ended = 0;
    auto finished = Rotating::API::OnFinishRotatingChest().Subscribe([&ended] { ++ended; });
    auto saves = StartMetaCommand(line, exitCode);
    // Without saves there is nothing to print or flush; the start-up has put the reason into
    // exitCode.
    if (!saves) return exitCode;
    auto& loop = platform::FrameLoop::Main();
    // Seconds become frames of 1/60 s, so `--seconds 2` runs 120 frames.
    loop.RunFrames(static_cast<int>(line.Whole("--seconds", 0) * 60), 1.0 / 60);
    bool rolled = true;
#ifndef CLAWRUN_RELEASE
    // Rolling before PrintGacha makes the printed counters and wallet states those after the roll.
    if (line.Has("--roll")) rolled = Roll(line);
#endif
    PrintGacha(ended);
    loop.RunQuitPath();
    const bool flushed = saves->FlushForQuit();
    // A failed roll does not skip the printing or the flush; it only turns the exit code into 1.
    // `rolled` stays true when no roll was asked for.
    return rolled && flushed ? 0 : 1;
}

}  // namespace Game::App
