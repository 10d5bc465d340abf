#pragma once

#include "kit/audio/core_sfx_id.h"
#include "kit/audio/key_converter.h"
#include "platform/audio/sound_manager.h"
#include "run/services/settings/sound_keys.h"

namespace Game::GameSystem::Audio {

// Music keys 0-3 to the "bgm" library; any other value is an argument error ("bgmId").
class BgmKeyConverter final : public Quendar::Audio::IKeyConverter<BgmKey, platform::MusicId> {
public:
    static constexpr const char* SOUND_LIB = "bgm";
    platform::MusicId Convert(const BgmKey& key) const override;
    bool IsEqual(const BgmKey& a, const BgmKey& b) const override { return a == b; }
};

// Sound keys 1-8 to the "sfx" library; any other key, None included, is the empty id.
class SfxKeyConverter final : public Quendar::Audio::IKeyConverter<SfxKey, platform::SoundId> {
public:
    static constexpr const char* SOUND_LIB = "sfx";
    platform::SoundId Convert(const SfxKey& key) const override;
    bool IsEqual(const SfxKey& a, const SfxKey& b) const override { return a == b; }
};

// Only the button click has a sound of the game's.
class CoreSfxKeyConverter final : public Quendar::Audio::IKeyConverter<Quendar::Audio::CoreSfxId, SfxKey> {
public:
    SfxKey Convert(const Quendar::Audio::CoreSfxId& key) const override {
        return key == Quendar::Audio::CoreSfxId::OnButtonClick ? SfxKey::OnClick : SfxKey::None;
    }
    bool IsEqual(const Quendar::Audio::CoreSfxId& a, const Quendar::Audio::CoreSfxId& b) const override {
        return a == b;
    }
};

}  // namespace Game::GameSystem::Audio
