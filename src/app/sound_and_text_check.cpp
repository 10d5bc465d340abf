/*
 * Gathers the faults of the game's audio names and localisation data and prints them, and
 * separately looks for characters in the language names that no font can draw. The first check
 * collects everything into one list before printing, so a single run shows all its faults. Both
 * report on standard output and return true when nothing was found.
 */
#include "app/sound_and_text_check.h"

#include <iostream>
#include <string>
#include <vector>

#include "meta_ui/home/settings/supported_languages.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/assets/file_asset_store.h"
#include "platform/audio/audio_name_check.h"
#include "platform/localization/localization_store.h"
#include "platform/render/font_fallback.h"
#include "run/services/settings/sound_key_converters.h"

namespace clawrun {

namespace {

// The lines the tutorial overlay says: the run's opening and the battle lesson.
constexpr const char* kTutorialLines[] = {"tutorial_stage_1",  "tutorial_stage_2",    "tutorial_stage_3",
                                          "tutorial_dragging", "tutorial_button",     "tutorial_intent",
                                          "tutorial_shield",   "tutorial_shield_try", "tutorial_kill_all"};

}  // namespace

bool CheckSoundNamesAndLocalization() {
    using namespace Game::GameSystem::Audio;
    std::vector<platform::SoundId> names;
    const BgmKeyConverter music;
    // Music keys are walked from 0 and sound keys below from 1, both up to and including a named
    // last key. A key added with a value above that last one is not checked until the bound moves.
    for (int32_t key = 0; key <= static_cast<int32_t>(BgmKey::StageEvent); ++key) {
        const auto id = music.Convert(static_cast<BgmKey>(key));
        names.push_back({id.library, id.audio});
    }
    const SfxKeyConverter sounds;
    for (int32_t key = 1; key <= static_cast<int32_t>(SfxKey::SlashWithoutBlock); ++key)
        names.push_back(sounds.Convert(static_cast<SfxKey>(key)));
    auto faults = platform::CheckAudioNames(platform::AssetCatalogue::Main(), names);
    // Table faults join the audio faults under a prefix, so the return value below covers both
    // kinds.
    for (const auto& fault : platform::LocalizationStore::CheckAllTables(platform::FileAssetStore::Main()))
        faults.push_back("Localization: " + fault);
    auto& texts = platform::LocalizationStore::Main();
    for (const char* key : kTutorialLines)
        if (!texts.GetRaw("TutorialLocalize", key))
            faults.push_back(std::string("Localization: TutorialLocalize has no \"") + key + "\"");
    for (const auto& fault : faults) std::cout << fault << "\n";
    return faults.empty();
}

bool CheckLanguageNameGlyphs() {
    bool drawn = true;
    for (const auto& [id, name] : Game::MetaUI::Home::HomeSettings::ListSupportedLanguage()) {
        // One name yields at most its first missing character, but the loop goes on, so a fault in
        // one language does not hide those of the next.
        if (const auto missing = platform::FirstGlyphNoFontHas(name)) {
            std::cout << "Language " << id << " \"" << name << "\": no font has "
                      << platform::CodePointName(*missing) << "\n";
            drawn = false;
        }
    }
    return drawn;
}

}  // namespace clawrun
