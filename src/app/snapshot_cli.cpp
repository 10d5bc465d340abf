/*
 * Starts the meta game, prints the serialized save data and a line of its sizes, then quits and
 * flushes the saves.
 */
#include "app/snapshot_cli.h"

#include <iostream>
#include <string>

#include "accounts/persistence/save_operations.h"
#include "app/meta_start.h"
#include "app/save_store_startup.h"
#include "platform/frame_loop.h"

namespace Game::App {

void ReadSnapshotCommand(const CommandLine& line) {
    (void)line.Text("--device-time");
}

int RunSnapshotCommand(const CommandLine& line) {
    ReadSnapshotCommand(line);
    int exitCode = 0;
    auto saves = StartMetaCommand(line, exitCode);
    // With no save store there is nothing to print, and the exit code is the one StartMetaCommand
    // left in exitCode.
    if (!saves) return exitCode;
    const std::string snapshot = Accounts::SaveOperations::GetSerializedSaveData();
    const std::string compressed = Accounts::SaveOperations::GetCompressedSaveData();
    std::cout << snapshot << "\n";
    std::cout << "clawrun: snapshot of " << Accounts::SaveOperations::CountSnapshotRecords() << " records, "
              << snapshot.size() << " bytes, " << compressed.size() << " compressed\n";
    auto& loop = platform::FrameLoop::Main();
    // The quit path runs before the flush, and the flush alone decides between exit 0 and 1.
    loop.RunQuitPath();
    return saves->FlushForQuit() ? 0 : 1;
}

}  // namespace Game::App
