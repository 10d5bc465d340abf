#pragma once

#include <string>
#include <string_view>

namespace platform {

// A texture's silhouette: its alpha under white, so a quad's tint alone colours it. Addressed as
// the texture's address with a suffix no address can take, so caches and kept frames tell it from
// the picture by its key; the renderer makes it once from the picture.
inline constexpr std::string_view kSilhouetteSuffix = "\n#silhouette";

inline std::string SilhouetteOf(const std::string& address) {
    return address + std::string(kSilhouetteSuffix);
}

}  // namespace platform
