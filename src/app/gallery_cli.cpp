/*
 * Draws the gallery pages into the directory given with --gallery, registering the layout readers
 * first and running the loop's quit path before returning the gallery's code.
 */
#include "app/gallery_cli.h"

#include <string>

#include "app/gallery/gallery.h"
#include "app/layout_check.h"
#include "platform/frame_loop.h"

namespace Game::App {

void ReadGalleryCli(const CommandLine& line) {
    (void)line.Text("--gallery");
}

int RunGalleryCli(const CommandLine& line) {
    const std::string dir = line.Text("--gallery");
    clawrun::RegisterAllLayoutReaders();
    const int code = Gallery::RunGallery(dir);
    platform::FrameLoop::Main().RunQuitPath();
    return code;
}

}  // namespace Game::App
