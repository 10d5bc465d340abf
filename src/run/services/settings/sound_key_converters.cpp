/*
 * Finds the sound manager's name for a music or effect key by using the key's number as a position
 * in a fixed table.
 */
#include "run/services/settings/sound_key_converters.h"

#include <array>
#include <string>

#include "platform/exception.h"

namespace Game::GameSystem::Audio {
namespace {

// In the order of the BgmKey values: StageEvent = 3 reads the last entry.
constexpr std::array<const char*, 4> kMusic = {"bgmmainmenu", "bgmnormalbattle", "bgmbossbattle",
                                               "bgmstageevent"};
// Starts at key 1, as None has no name: SlashWithoutBlock = 8 reads entry 7. A new key needs its
// name at the matching position, since the range check follows the table's size.
constexpr std::array<const char*, 8> kSounds = {
    "buttondefault",    "merchantnotenoughmoney", "merchantpurchaseitem", "clawmovingleftright",
    "clawmovingupdown", "dropitemintomachine",    "slashwithblock",       "slashwithoutblock"};

}  // namespace

platform::MusicId BgmKeyConverter::Convert(const BgmKey& key) const {
    const auto value = static_cast<int32_t>(key);
    if (value < 0 || value >= static_cast<int32_t>(kMusic.size()))
        platform::Throw(
            platform::ExceptionKind::ArgumentOutOfRange,
            "Specified argument was out of the range of valid values. (Parameter 'bgmId', value " +
                std::to_string(value) + ")");
    return {SOUND_LIB, kMusic[static_cast<size_t>(value)]};
}

platform::SoundId SfxKeyConverter::Convert(const SfxKey& key) const {
    const auto value = static_cast<int32_t>(key);
    if (value < 1 || value > static_cast<int32_t>(kSounds.size())) return {};
    return {SOUND_LIB, kSounds[static_cast<size_t>(value - 1)]};
}

}  // namespace Game::GameSystem::Audio
