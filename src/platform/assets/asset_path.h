#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// The one rule for a path written in a catalogue or asked of a data store: relative, "/"-separated,
// with no empty, "." or ".." part, no backslash and no NUL. Otherwise an Argument failure naming it.
void CheckAssetPath(std::string_view path);

// `root` / `path` after CheckAssetPath, refused as well (Argument) when a symbolic link inside the
// root leads it out: the part of it that exists must resolve under the root's own resolved path.
std::filesystem::path ResolveAssetPath(const std::filesystem::path& root, std::string_view path);

}  // namespace platform
