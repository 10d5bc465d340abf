/*
 * Pairs a plain sound or music name with a fixed library name to form the platform's id. Convert
 * passes the name on with its letter case unchanged; case is ignored only in IsEqual, which both
 * converters hand to one shared helper.
 */
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "kit/audio/key_converter.h"
#include "platform/audio/sound_manager.h"

namespace Quendar::Audio {

namespace detail {
inline bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    // The size check must come first: std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values other than EOF, which a plain char
               // can hold, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace detail

// Sound names within one library, compared without regard to letter case.
class AudioStringConverter final : public IKeyConverter<std::string, platform::SoundId> {
public:
    explicit AudioStringConverter(std::string libraryName) : LibraryName(std::move(libraryName)) {}
    platform::SoundId Convert(const std::string& sfxId) const override { return {LibraryName, sfxId}; }
    bool IsEqual(const std::string& a, const std::string& b) const override {
        return detail::EqualsIgnoreCase(a, b);
    }
    const std::string LibraryName;
};

// Music names within one library, compared without regard to letter case.
class MusicStringConverter final : public IKeyConverter<std::string, platform::MusicId> {
public:
    explicit MusicStringConverter(std::string libraryName) : LibraryName(std::move(libraryName)) {}
    platform::MusicId Convert(const std::string& sfxId) const override { return {LibraryName, sfxId}; }
    bool IsEqual(const std::string& a, const std::string& b) const override {
        return detail::EqualsIgnoreCase(a, b);
    }
    const std::string LibraryName;
};

}  // namespace Quendar::Audio
