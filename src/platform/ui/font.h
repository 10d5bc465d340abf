#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/assets/font_files.h"
#include "platform/draw/font_metrics.h"

namespace platform {

// Every code point advances half the size; a line is the size high. Used by tests (exact
// numbers) and when no font file can be found.
class FixedAdvanceFont : public FontMetrics {
public:
    explicit FixedAdvanceFont(float advance = 0.5f, float lineHeight = 1.0f)
        : advance_(advance), line_(lineHeight) {}
    float MeasureWidth(std::string_view utf8, float size) override;
    float LineHeight(float size) override { return size * line_; }

private:
    float advance_, line_;
};

// Font name -> metrics. The default finds DejaVu through the font directory (CLAWRUN_FONT_DIR, or
// Debian's /usr/share/fonts/truetype/dejavu) and measures with SDL_ttf, which needs no video.
class FontRegistry {
public:
    using Factory = std::function<std::shared_ptr<FontMetrics>(const std::string& name)>;
    static constexpr const char* kDefaultFont = kDefaultFontName;

    FontMetrics& Get(const std::string& name);
    // Tests install a fixed-advance fake for every name.
    void SetFactory(Factory factory);
    void UseFixedAdvance(float advance = 0.5f, float lineHeight = 1.0f);

private:
    Factory factory_;
    std::vector<std::pair<std::string, std::shared_ptr<FontMetrics>>> fonts_;
};

// Number of code points in UTF-8 text.
size_t Utf8Length(std::string_view s);

}  // namespace platform
