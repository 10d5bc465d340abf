/*
 * Lists what the save file holds without changing it. The file is looked for first, then opened
 * through a read-only store whose general facts and keys are printed, and a store failure becomes
 * a message on stderr with exit code 1.
 */
#include "app/saves_cli.h"

#include <iostream>

#include "core/data/saved_version.h"
#include "platform/exception.h"
#include "platform/prefs/data_folder.h"
#include "platform/storage/sqlite_save_data_store.h"

namespace clawrun {

int RunSavesCommand() {
    const auto folder = platform::UserDataFolder();
    const auto file = folder / platform::SqliteSaveDataStore::kFileName;
    std::error_code ec;
    // Having no file yet is a normal state and answers 0. With the error code passed in, a failed
    // check does not throw but counts as no file.
    if (!std::filesystem::exists(file, ec)) {
        std::cout << "save file: " << file.string() << "\nno save file yet\n";
        return 0;
    }
    try {
        platform::SqliteSaveDataStore store(folder, {platform::SqliteSaveDataStore::Mode::ReadOnly});
        const auto keys = store.Keys();
        std::cout << "save file: " << store.File().string() << "\nformat: " << store.Format()
                  << "\njournal mode: " << store.JournalMode() << "\nkeys: " << keys.size() << "\n";
        for (const auto& key : keys) {
            const auto text = store.Read(key);
            std::string version = "no version";
            // This inner try covers one key's version only, so a record that cannot be parsed
            // keeps "no version" and the listing goes on to the next key.
            try {
                auto saved = Quendar::Core::SavedVersionOf(text);
                if (!saved.IsErr()) version = "version " + std::to_string(saved.Value);
            } catch (const platform::Exception&) {
                // Not a record with a version (a kept-aside copy, say): listed all the same.
            }
            std::cout << "  " << key << ": " << (text ? text->size() : 0) << " bytes, " << version << "\n";
        }
        return 0;
    } catch (const platform::SaveFileError& e) {
        // An unusable file gives a bare reason, so the command's prefix and the path are added;
        // for the other problems the exception's own text is printed as it is.
        if (e.GetProblem() == platform::SaveFileError::Problem::Unusable)
            std::cerr << "clawrun: cannot open the save file " << file.string() << ": " << e.Reason() << "\n";
        else
            std::cerr << e.what() << "\n";
        return 1;
    } catch (const platform::Exception& e) {
        std::cerr << "clawrun: cannot read the save file " << file.string() << ": " << e.what() << "\n";
        return 1;
    }
}

}  // namespace clawrun
