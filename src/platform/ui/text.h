#pragma once

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text_assets.h"

namespace platform {

// Nine anchors, numbered 0..8 from upper-left to lower-right.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class TextOverflow { Overflow, Truncate };

// A laid-out run: local position of its top-left corner relative to the rect's top-left.
struct TextRun {
    std::string text;
    Color color;
    float size = 0;
    float x = 0, y = 0;  // y grows downward from the top of the content box
    float width = 0, height = 0;
    bool isSprite = false;
    std::string spriteName;
    std::string gradient;
};

// A UTF-8 label with rich text, alignment, wrapping, overflow and margins. Preferred sizes are
// computed on demand from the current text and width, so they are right just after a set.
// Its text resources come only through Resources::Load: the settings ("TMP Settings"), the font
// asset of its font name (a name with none is a font of the registry itself), the default sprite
// sheet for <sprite> tags and the gradient presets; a style preset (FontMaterial) adds an
// outline, an underlay and a face colour.
class Text : public Graphic, public ILayoutElement {
public:
    // Everything an instantiated copy takes over.
    struct Settings {
        std::string text;
        std::string font = "DejaVuSans";
        float fontSize = 36;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true;
        TextOverflow overflow = TextOverflow::Overflow;
        bool richText = true;
        float lineSpacing = 1;
        bool parseEscapes = false;
        std::array<float, 4> margins{};  // left, top, right, bottom
        int maxVisible = -1;
        std::shared_ptr<const FontMaterial> material;  // shared, never copied
    };
    const Settings& settings() const noexcept { return settings_; }

    const std::string& text() const noexcept { return settings_.text; }
    void SetText(std::string t);
    const std::string& font() const noexcept { return settings_.font; }
    void SetFont(std::string name);
    float fontSize() const noexcept { return settings_.fontSize; }
    void SetFontSize(float size);
    TextAnchor alignment() const noexcept { return settings_.alignment; }
    void SetAlignment(TextAnchor a);
    bool wordWrap() const noexcept { return settings_.wrap; }
    void SetWordWrap(bool on);
    TextOverflow overflow() const noexcept { return settings_.overflow; }
    void SetOverflow(TextOverflow o);
    bool richText() const noexcept { return settings_.richText; }
    void SetRichText(bool on);
    float lineSpacing() const noexcept { return settings_.lineSpacing; }
    void SetLineSpacing(float factor);
    // When on, a backslash followed by "n" (two characters) breaks the line.
    bool parseEscapes() const noexcept { return settings_.parseEscapes; }
    void SetParseEscapes(bool on);
    // Margins: left, top, right, bottom.
    float marginLeft() const noexcept { return settings_.margins[0]; }
    float marginTop() const noexcept { return settings_.margins[1]; }
    float marginRight() const noexcept { return settings_.margins[2]; }
    float marginBottom() const noexcept { return settings_.margins[3]; }
    void SetMargins(float left, float top, float right, float bottom);
    // -1 shows every character.
    int maxVisibleCharacters() const noexcept { return settings_.maxVisible; }
    void SetMaxVisibleCharacters(int n);
    // The style preset (null: plain glyphs in the label's colour).
    const std::shared_ptr<const FontMaterial>& fontSharedMaterial() const noexcept {
        return settings_.material;
    }
    void SetFontSharedMaterial(std::shared_ptr<const FontMaterial> material);
    // The font registry name the font asset gives.
    const std::string& FontName() const;

    // Widest unwrapped line, margins included.
    float preferredWidth() const override;
    // Wrapped at the current width, margins included.
    float preferredHeight() const override;
    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }

    // The runs as drawn (after wrapping, alignment and truncation) in the current rect.
    const std::vector<TextRun>& Runs() const;
    int lineCount() const;

    void Populate(const DrawContext& ctx) const override;
    std::shared_ptr<Component> Clone() const override;

private:
    struct Line {
        std::vector<TextRun> runs;
        float width = 0, height = 0;
        int align = -2;      // from its first character (-1 the label's; -2 not yet known)
        float advance = -1;  // to the next line's top; -1 its height
        float Advance() const { return advance >= 0 ? advance : height; }
    };
    // Line tops from the first line's, and the height they take together.
    static float Stack(const std::vector<Line>& lines, std::vector<float>* tops);
    std::vector<Line> Wrap(float maxWidth) const;
    const SpriteAsset::Glyph* SpriteOf(const std::string& name) const;
    std::shared_ptr<const TextGradient> GradientOf(const std::string& name) const;
    void Invalidate();

    Settings settings_;

    // Cache of the last layout, keyed by what it depends on.
    mutable std::vector<TextRun> runs_;
    mutable int lines_ = 0;
    mutable bool runsValid_ = false;
    mutable Vector2 runsSize_{};
    mutable Color runsColor_{};

    // Text resources as first asked for; a sprite name missed is logged once.
    mutable std::string fontFor_;
    mutable std::string fontName_;
    mutable bool sheetLooked_ = false;
    mutable std::shared_ptr<const SpriteAsset> sheet_;
    mutable std::map<std::string, std::shared_ptr<const TextGradient>> gradients_;
    mutable std::set<std::string> missedSprites_;
};

}  // namespace platform
