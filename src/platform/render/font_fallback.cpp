/*
 * Decides which font face draws each character of a UTF-8 text and finds characters that no face
 * covers. Both questions walk the text with one decoder and take the first face, in list order,
 * that provides the code point. Splitting and the plain missing-glyph search use faces the caller
 * opened, while the whole-font check opens its own and closes them before returning. Every
 * decoding path moves forward at least one byte, so the walks end on malformed input too.
 */
#include "platform/render/font_fallback.h"

#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>

#include "platform/assets/font_files.h"
#include "platform/render/sdl_context.h"

namespace platform {
namespace {

// Decodes one UTF-8 character at `at` (advancing it); a malformed one is taken as U+FFFD.
char32_t NextCodePoint(std::string_view s, size_t& at) {
    const auto lead = static_cast<unsigned char>(s[at]);
    size_t extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead >> 5) == 0x6) {
        extra = 1, cp = lead & 0x1F;
    } else if ((lead >> 4) == 0xE) {
        extra = 2, cp = lead & 0x0F;
    } else if ((lead >> 3) == 0x1E) {
        extra = 3, cp = lead & 0x07;
    } else {
        ++at;
        return 0xFFFD;
    }
    // Checked before the continuation bytes are read: a three-byte lead with one byte after it
    // gives 0 + 2 >= 2 and counts as malformed.
    if (at + extra >= s.size()) {
        ++at;
        return 0xFFFD;
    }
    for (size_t i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(s[at + i]);
        if ((next & 0xC0) != 0x80) {
            // Skips the lead alone, so a good character after a broken sequence is still decoded.
            ++at;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: E0 B9 84 goes 0, 0x39, then 0xE44.
        cp = (cp << 6) | (next & 0x3F);
    }
    at += extra + 1;
    return cp;
}

// A null face provides nothing, so it can hold its place in the list without shifting the indices
// after it.
bool Provides(_TTF_Font* face, char32_t cp) {
    return face && TTF_GlyphIsProvided32(face, static_cast<Uint32>(cp)) != 0;
}

// The first face with the character, or none.
std::optional<size_t> FaceOf(const std::vector<_TTF_Font*>& faces, char32_t cp) {
    for (size_t i = 0; i < faces.size(); ++i)
        if (Provides(faces[i], cp)) return i;
    return std::nullopt;
}

}  // namespace

const std::vector<std::string>& FallbackFontFiles() {
    // Checked on the first call and then fixed for the process. With the first file absent the
    // second moves up to index 0, so a position does not identify a script.
    static const std::vector<std::string> files = [] {
        std::vector<std::string> present;
        for (const char* path :
             {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/truetype/tlwg/Loma.ttf"})
            if (std::filesystem::exists(path)) present.emplace_back(path);
        return present;
    }();
    return files;
}

std::vector<FaceRun> SplitByFace(const std::vector<_TTF_Font*>& faces, std::string_view utf8) {
    std::vector<FaceRun> runs;
    size_t at = 0;
    while (at < utf8.size()) {
        const size_t start = at;
        const char32_t cp = NextCodePoint(utf8, at);
        std::optional<size_t> face = cp < 0x20 ? std::nullopt : FaceOf(faces, cp);
        // What no face has (and a control character) stays in the run it is in.
        const size_t chosen = face ? *face : runs.empty() ? 0 : runs.back().face;
        if (runs.empty() || runs.back().face != chosen) runs.push_back({chosen, {}});
        // Appends the original bytes, not the decoded character, so the runs joined together equal
        // the input, broken bytes included.
        runs.back().text.append(utf8.substr(start, at - start));
    }
    return runs;
}

std::optional<char32_t> FirstMissingGlyph(const std::vector<_TTF_Font*>& faces, std::string_view utf8) {
    size_t at = 0;
    while (at < utf8.size()) {
        const char32_t cp = NextCodePoint(utf8, at);
        if (cp >= 0x20 && !FaceOf(faces, cp)) return cp;
    }
    return std::nullopt;
}

std::optional<char32_t> FirstGlyphNoFontHas(std::string_view utf8) {
    // Opened for the one question and closed after: faces kept for the process outlived the font
    // library's shutdown at exit.
    struct OpenFaces {
        std::vector<_TTF_Font*> faces;
        ~OpenFaces() {
            for (auto* face : faces) TTF_CloseFont(face);
        }
    } open;
    if (sdl::EnsureTtf()) {
        std::vector<std::string> files{FindFontFile(kDefaultFontName)};
        for (const auto& file : FallbackFontFiles()) files.push_back(file);
        // Files that are missing or do not open are skipped; with no face at all, the first
        // character from U+0020 up is reported.
        for (const auto& file : files)
            if (!file.empty())
                if (TTF_Font* face = TTF_OpenFont(file.c_str(), 16)) open.faces.push_back(face);
    }
    return FirstMissingGlyph(open.faces, utf8);
}

std::string CodePointName(char32_t codePoint) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
    return name;
}

}  // namespace platform
