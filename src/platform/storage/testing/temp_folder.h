#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/exception.h"

namespace platform::testing {

// A fresh private folder under the system's temporary folder, removed with everything in it
// when the object goes (tests that must not share the test home).
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "clawrun-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw Exception("Could not make a temporary folder", ExceptionKind::IO);
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        // A test may have taken the owner's rights away; give them back to remove it.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const noexcept { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace platform::testing
