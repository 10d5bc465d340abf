/*
 * Checks and reads single members of a layout entry, and words the errors. CheckLayoutMembers
 * compares an object's keys with the declared names, and NearestLayoutName looks for a likely
 * misspelling to suggest. Node references cannot be looked up while the tree is being built, so
 * BindLayoutReference queues a resolver in the layout context. Sprites and font materials are
 * loaded at once, and a failed load is reported against the entry.
 */
#include "platform/layout/layout_fields.h"

#include <algorithm>
#include <cctype>

#include "platform/assets/assets.h"
#include "platform/exception.h"
#include "platform/ui/sprite_loader.h"

namespace platform {

namespace {

// std::tolower is undefined for negative values, and a plain char may be negative, hence the cast
// to unsigned.
char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Edits (insert, delete, replace, swap of neighbours) from a to b, case ignored.
size_t Distance(std::string_view a, std::string_view b) {
    // d[i][j] is the number of edits from the first i letters of a to the first j of b. Row and
    // column 0 are the cases with one side empty, which cost one edit per letter.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t cost = Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // Swapped neighbours count as one edit: "raet" to "rate" is 1 here, where two
            // replacements would make 2.
            if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) && Lower(a[i - 2]) == Lower(b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

}  // namespace

std::string NearestLayoutName(std::string_view name, const std::vector<std::string_view>& declared) {
    std::string_view best;
    size_t bestDistance = 0;
    for (std::string_view candidate : declared) {
        const size_t d = Distance(name, candidate);
        // With equal distances the name declared first wins, since only a smaller one replaces it.
        if (best.empty() || d < bestDistance) {
            best = candidate;
            bestDistance = d;
        }
    }
    // A name further off than a third of its letters is another word, not a misspelling.
    const size_t limit = std::max<size_t>(2, std::max(name.size(), best.size()) / 3);
    // "spacng" against "spacing" has a limit of max(2, 7/3) = 2 and a distance of 1, so it is
    // suggested. An empty result means there is nothing to suggest, also when no names are
    // declared.
    return !best.empty() && bestDistance <= limit ? std::string(best) : std::string();
}

// Gives for example: unknown member "spacng" (did you mean "spacing"? declared: spacing, loop).
std::string UnknownLayoutMemberMessage(std::string_view member,
                                       const std::vector<std::string_view>& declared) {
    std::string what = "unknown member \"" + std::string(member) + "\" (";
    // Inside an object the member is shown as "outer.inner"; the declared names are the inner ones.
    if (std::string nearest = NearestLayoutName(layout_detail::KeyOf(member), declared); !nearest.empty())
        what += "did you mean \"" + nearest + "\"? ";
    what += "declared:";
    if (declared.empty()) what += " none";
    for (size_t i = 0; i < declared.size(); ++i) what += (i ? ", " : " ") + std::string(declared[i]);
    return what + ")";
}

// An empty site name stands for the props object itself, which gets its own message and no
// "outer." prefix. The first undeclared key ends the check.
void CheckLayoutMembers(const LayoutSite& at, const std::vector<std::string_view>& declared) {
    if (!at.value.is_object()) {
        if (at.name.empty()) at.entry.Fail("props is not an object");
        at.Fail("is not an object");
    }
    const std::string prefix = at.name.empty() ? std::string() : at.name + ".";
    for (const auto& [key, value] : at.value.items())
        if (std::find(declared.begin(), declared.end(), key) == declared.end())
            at.entry.Fail(UnknownLayoutMemberMessage(prefix + key, declared));
}

void BindLayoutReference(const LayoutSite& at, std::function<void(GameObject*)> use) {
    if (!at.value.is_string()) at.Fail("is not a node path");
    // The entry is gone by the time references resolve: keep copies of what an error names.
    GameObject* node = &at.entry.node;
    LayoutContext* ctx = &at.entry.ctx;
    // The resolver owns its strings and the callback, but holds node and context as plain
    // pointers, so both must live until the resolvers have run.
    ctx->resolvers.push_back([node, ctx, component = at.entry.type, name = at.name,
                              path = at.value.get<std::string>(), use = std::move(use)] {
        // The path is looked up only now, so it may name a node that is built after this one.
        GameObject* target = FindByPath(ctx->root, path);
        if (!target)
            ctx->Fail(name + ": no node at \"" + path + "\" on " + component + " of " +
                      ElementPath(*node, *ctx));
        // A missing node has already failed above, so the callback does not get a null target.
        use(target);
    });
}

void LayoutKind<SpritePtr>::Read(const LayoutSite& at, SpritePtr& slot) {
    if (!at.value.is_string()) at.Fail("is not an address");
    const std::string address = at.value.get<std::string>();
    slot = LoadSprite(address);
    // LoadSprite reports a miss by a null result, so the slot is tested here; the font material
    // below reports it by an exception.
    if (!slot) at.entry.Fail("no sprite \"" + address + "\"");
}

void LayoutKind<std::shared_ptr<const FontMaterial>>::Read(const LayoutSite& at,
                                                           std::shared_ptr<const FontMaterial>& slot) {
    if (!at.value.is_string()) at.Fail("is not an address");
    const std::string address = at.value.get<std::string>();
    try {
        // Waiting here means the slot is filled on return. An Exception is raised again with the
        // field and the address, and other types pass through unchanged.
        slot = Assets::LoadAsync<FontMaterial>(address).WaitForCompletion();
    } catch (const Exception& error) {
        at.Fail("\"" + address + "\" does not load (" + error.what() + ")");
    }
}

}  // namespace platform
