/*
 * Keeps asset paths under their root in two steps. CheckAssetPath judges the text alone, without
 * touching the disk, and ResolveAssetPath then follows symbolic links and compares the resolved
 * path with the resolved root. A refusal goes through Refuse, which throws an Argument error
 * naming the path.
 */
#include "platform/assets/asset_path.h"

#include <algorithm>
#include <string>

#include "platform/exception.h"

namespace platform {

namespace fs = std::filesystem;

namespace {
[[noreturn]] void Refuse(std::string_view path, const char* why) {
    Throw(ExceptionKind::Argument, "The asset path \"" + std::string(path) + "\" " + why + ".");
}
}  // namespace

void CheckAssetPath(std::string_view path) {
    if (path.empty()) Refuse(path, "is empty");
    if (path.front() == '/') Refuse(path, "is absolute");
    if (path.find('\\') != std::string_view::npos) Refuse(path, "holds a backslash");
    if (path.find('\0') != std::string_view::npos) Refuse(path, "holds a NUL");
    size_t start = 0;
    // For "a/b" the parts start at 0 and 2; then start becomes 4, past the size of 3, and the loop
    // ends.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() && end != path.size()) Refuse(path, "has an empty folder");
        if (part == "." || part == "..") Refuse(path, "leaves its folder");
        start = end + 1;
    }
}

fs::path ResolveAssetPath(const fs::path& root, std::string_view path) {
    CheckAssetPath(path);
    fs::path joined = root / fs::path(std::string(path));
    std::error_code ec;
    // The path need not exist in full: the part that does is resolved and the rest appended.
    fs::path base = fs::weakly_canonical(root, ec);
    if (ec) return joined;  // no root to leave: reading simply finds nothing
    fs::path resolved = fs::weakly_canonical(joined, ec);
    if (ec) return joined;
    // Compared part by part, so "assets-old" does not pass for being under "assets".
    auto [b, r] = std::mismatch(base.begin(), base.end(), resolved.begin(), resolved.end());
    // A root written with a trailing slash can end in an empty part, which still counts as
    // matched.
    bool inside = b == base.end() || (std::next(b) == base.end() && b->empty());
    if (!inside) Refuse(path, "leads out of its folder through a link");
    return joined;
}

}  // namespace platform
