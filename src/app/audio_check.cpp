/*
 * Tests the sound catalogue by opening a mixer on it and asking for the length of each clip. A
 * clip without a length or a bad entry does not stop the listing; it only turns the exit code to
 * 1, so one run shows all the faults.
 */
#include "app/audio_check.h"

#include <cstdio>
#include <iostream>
#include <string>

#include "platform/assets/asset_catalogue.h"
#include "platform/audio/mixer_sound_manager.h"
#include "platform/frame_loop.h"

namespace clawrun {

int RunAudioCheck() {
    auto& loop = platform::FrameLoop::Main();
    std::string error;
    int code = 0;
    {
        // Lives in an inner block, so the mixer is destroyed before the quit path runs at the end.
        auto mixer = platform::MixerSoundManager::Open(platform::AssetCatalogue::Main(), &error);
        if (!mixer) {
            std::cout << "clawrun: the audio device did not open: " << error << "\n";
            loop.RunQuitPath();
            return 1;
        }
        std::cout << "audio driver: " << platform::MixerSoundManager::DriverName() << "\n";
        for (const auto& clip : mixer->Clips()) {
            const auto seconds = mixer->ClipSeconds(clip);
            char line[256];
            if (seconds)
                std::snprintf(line, sizeof line, "  %-4s %-26s %6.2f s %s", clip.library.c_str(),
                              clip.name.c_str(), *seconds, clip.loop ? "loop" : "once");
            else
                std::snprintf(line, sizeof line, "  %-4s %-26s  does not load", clip.library.c_str(),
                              clip.name.c_str());
            std::cout << line << "\n";
            // Never set back to 0: one bad clip fails the check even if the later ones load.
            if (!seconds) code = 1;
        }
        for (const auto& fault : mixer->EntryErrors()) std::cout << "  " << fault << "\n";
        if (!mixer->EntryErrors().empty()) code = 1;
        std::cout << "clawrun: " << mixer->Clips().size() << " pieces, audio check "
                  << (code == 0 ? "passed" : "failed") << "\n";
    }
    loop.RunQuitPath();
    return code;
}

}  // namespace clawrun
