/*
 * Measures text with SDL_ttf at one fixed size and scales the result to the size asked for.
 * CreateTtfMetrics starts the library and opens the main font; the metrics object adds the
 * fallback fonts, splits each text into runs by face and sums their widths. The process-wide
 * start-up of SDL_ttf and SDL_image is here too.
 */
#include "platform/render/ttf_font.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/font_fallback.h"
#include "platform/render/sdl_context.h"

namespace platform {

namespace sdl {
bool EnsureTtf() {
    // A static local is initialised once, even with several threads, and a failure is remembered
    // as well: later calls do not try again.
    static bool ok = TTF_Init() == 0;
    return ok;
}
bool EnsureImage() {
    static bool ok = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    return ok;
}
}  // namespace sdl

namespace {

// Measures as the renderer draws: each character with the first of the font and its fallbacks
// that has it.
class TtfMetrics : public FontMetrics {
public:
    static constexpr int kReferenceSize = 64;
    // Takes over the font, which the destructor closes with the fallbacks. Line height comes from
    // this font alone.
    explicit TtfMetrics(TTF_Font* font) : lineHeight_(static_cast<float>(TTF_FontHeight(font))) {
        faces_.push_back(font);
        // The main font stays at index 0, ahead of the fallbacks; a fallback that does not open is
        // left out.
        for (const auto& file : FallbackFontFiles())
            if (TTF_Font* fallback = TTF_OpenFont(file.c_str(), kReferenceSize)) faces_.push_back(fallback);
    }
    ~TtfMetrics() override {
        for (TTF_Font* face : faces_) TTF_CloseFont(face);
    }

    // The cache holds widths at the reference size, so one entry serves every size: a run 128 wide
    // at 64 gives 32 at size 16.
    float MeasureWidth(std::string_view utf8, float size) override {
        if (utf8.empty()) return 0;
        std::string key(utf8);
        auto it = cache_.find(key);
        if (it == cache_.end()) {
            int total = 0;
            for (const FaceRun& run : SplitByFace(faces_, key)) {
                int w = 0, h = 0;
                TTF_SizeUTF8(faces_[run.face], run.text.c_str(), &w, &h);
                total += w;
            }
            // The key is moved only now, after the split above has read it.
            it = cache_.emplace(std::move(key), static_cast<float>(total)).first;
        }
        return it->second * size / kReferenceSize;
    }
    float LineHeight(float size) override { return lineHeight_ * size / kReferenceSize; }

private:
    std::vector<TTF_Font*> faces_;
    float lineHeight_;
    std::unordered_map<std::string, float> cache_;
};

}  // namespace

std::shared_ptr<FontMetrics> CreateTtfMetrics(const std::string& file) {
    if (!sdl::EnsureTtf()) return nullptr;
    TTF_Font* font = TTF_OpenFont(file.c_str(), TtfMetrics::kReferenceSize);
    if (!font) return nullptr;
    return std::make_shared<TtfMetrics>(font);
}

}  // namespace platform
