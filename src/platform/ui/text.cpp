/*
 * Lays out rich text and emits it as quads. Wrap cuts the text into tokens and fills lines, Stack
 * gives the lines their vertical offsets, Runs aligns the result in the rectangle and caches it,
 * and Populate draws the cached runs. The preferred sizes call Wrap directly and leave that cache
 * alone. Setters that affect layout go through Invalidate, while Runs itself notices a new
 * rectangle size or colour.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/assets/resources.h"
#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/ui/layout_dirty.h"
#include "platform/ui/ui_system.h"

namespace platform {

namespace {

// A piece that line breaking keeps whole: a stretch of non-spaces, a stretch of spaces, a newline
// or a sprite. Wrap fills it by position in braces, so the member order matters.
struct Token {
    std::string text;
    Color color;
    float size;
    float width;
    bool space = false, newline = false, sprite = false;
    std::string spriteName;
    // A negative value means no alignment of its own; Runs then uses the component's.
    int align = -1;
    float lineHeight = -1;
    std::string gradient;
};

std::shared_ptr<const TextSettings> LoadTextSettings() {
    return Resources::Load<TextSettings>(TextSettings::kPath);
}

// Returns the start of the next character by skipping continuation bytes (binary 10xxxxxx). For
// "é", bytes C3 A9, index 0 gives 2. It moves at least one byte, so loops built on it make
// progress even on malformed text; i must be below the size.
size_t Utf8Next(std::string_view s, size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

}  // namespace

void Text::Invalidate() {
    runsValid_ = false;
    LayoutDirty::Mark();
}

void Text::SetText(std::string t) {
    // Setting the same text again costs no new layout.
    if (t == settings_.text) return;
    settings_.text = std::move(t);
    Invalidate();
}
void Text::SetFont(std::string name) {
    settings_.font = std::move(name);
    Invalidate();
}
void Text::SetFontSize(float size) {
    settings_.fontSize = size;
    Invalidate();
}
void Text::SetAlignment(TextAnchor a) {
    settings_.alignment = a;
    Invalidate();
}
void Text::SetWordWrap(bool on) {
    settings_.wrap = on;
    Invalidate();
}
void Text::SetOverflow(TextOverflow o) {
    settings_.overflow = o;
    Invalidate();
}
void Text::SetRichText(bool on) {
    settings_.richText = on;
    Invalidate();
}
void Text::SetLineSpacing(float f) {
    settings_.lineSpacing = f;
    Invalidate();
}
void Text::SetParseEscapes(bool on) {
    settings_.parseEscapes = on;
    Invalidate();
}
void Text::SetMargins(float l, float t, float r, float b) {
    // Left, top, right, bottom: the layout code below relies on this index order.
    settings_.margins[0] = l, settings_.margins[1] = t, settings_.margins[2] = r, settings_.margins[3] = b;
    Invalidate();
}
void Text::SetMaxVisibleCharacters(int n) {
    // A negative count means no limit.
    settings_.maxVisible = n;
    Invalidate();
}
void Text::SetFontSharedMaterial(std::shared_ptr<const FontMaterial> material) {
    // Needs no Invalidate, because the material is read while drawing and has no part in the
    // cached runs.
    settings_.material = std::move(material);
}

const std::string& Text::FontName() const {
    // The resolved name is kept until the font setting changes. If the settings or the font asset
    // are not found, the setting itself serves as the name, and that result is kept too.
    if (fontFor_ != settings_.font || fontName_.empty()) {
        fontFor_ = settings_.font;
        fontName_ = settings_.font;
        if (auto settings = LoadTextSettings())
            if (auto asset = Resources::Load<FontAsset>(settings->fontAssetPath + settings_.font))
                fontName_ = asset->font;
    }
    return fontName_;
}

// Works in three passes: replace escapes, cut the styled spans into measured tokens, then place
// the tokens on lines. The result has at least one line, even for empty text.
std::vector<Text::Line> Text::Wrap(float maxWidth) const {
    FontMetrics& font = UiSystem::Main().fonts().Get(FontName());
    std::vector<Token> tokens;
    std::string source;
    if (settings_.parseEscapes) {
        source.reserve(settings_.text.size());
        for (size_t k = 0; k < settings_.text.size(); ++k) {
            // Just the two characters backslash and n become a line break; other backslashes stay
            // as they are.
            if (settings_.text[k] == '\\' && k + 1 < settings_.text.size() && settings_.text[k + 1] == 'n') {
                source.push_back('\n');
                ++k;
            } else {
                source.push_back(settings_.text[k]);
            }
        }
    } else {
        source = settings_.text;
    }
    for (auto& span : ParseRichText(source, graphic_.color, settings_.fontSize, settings_.richText)) {
        if (span.isSprite) {
            // A sprite takes up a width equal to its font size and counts as one character.
            tokens.push_back({{},
                              span.color,
                              span.size,
                              span.size,
                              false,
                              false,
                              true,
                              span.spriteName,
                              span.align,
                              span.lineHeight,
                              span.gradient});
            continue;
        }
        std::string_view s = span.text;
        size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\n') {
                tokens.push_back({{},
                                  span.color,
                                  span.size,
                                  0,
                                  false,
                                  true,
                                  false,
                                  {},
                                  span.align,
                                  span.lineHeight,
                                  span.gradient});
                ++i;
                continue;
            }
            // "ab  cd" becomes "ab", "  " and "cd". A tab is not a space here and stays inside its
            // word.
            bool space = s[i] == ' ';
            size_t j = i;
            while (j < s.size() && s[j] != '\n' && (s[j] == ' ') == space) j = Utf8Next(s, j);
            std::string piece(s.substr(i, j - i));
            float w = font.MeasureWidth(piece, span.size);
            tokens.push_back({std::move(piece),
                              span.color,
                              span.size,
                              w,
                              space,
                              false,
                              false,
                              {},
                              span.align,
                              span.lineHeight,
                              span.gradient});
            i = j;
        }
    }

    // Characters still to show, shared by all lines; -1 means no limit. Placed spaces and sprites
    // use it up, newlines do not.
    int budget = settings_.maxVisible < 0 ? -1 : settings_.maxVisible;
    std::vector<Line> lines(1);
    auto lineHeightOf = [&](float size) { return font.LineHeight(size) * settings_.lineSpacing; };
    auto place = [&](Line& line, const Token& t) {
        std::string text = t.text;
        float width = t.width;
        if (budget >= 0) {
            size_t n = t.sprite ? 1 : Utf8Length(text);
            // Returns before the line is touched, so hidden text adds neither width nor height.
            if (budget == 0) return;
            if (static_cast<int>(n) > budget) {
                size_t cut = 0;
                // Cuts at a character boundary: with 3 left, "hello" becomes "hel", is measured
                // again and leaves 0.
                for (int k = 0; k < budget; ++k) cut = Utf8Next(text, cut);
                text.resize(cut);
                width = font.MeasureWidth(text, t.size);
                n = budget;
            }
            budget -= static_cast<int>(n);
        }
        line.height = std::max(line.height, lineHeightOf(t.size));
        // -2 marks a line that has no token yet. The first token decides, even if its own value is
        // -1.
        if (line.align == -2) line.align = t.align;
        // The last token on the line decides the advance.
        line.advance = t.lineHeight;
        // Neighbours of equal colour, size and gradient join into one run, so a line in a single
        // style is drawn as one piece.
        if (!line.runs.empty() && !t.sprite && !line.runs.back().isSprite &&
            line.runs.back().color == t.color && line.runs.back().size == t.size &&
            line.runs.back().gradient == t.gradient) {
            line.runs.back().text += text;
            line.runs.back().width += width;
        } else {
            TextRun run;
            run.text = std::move(text);
            run.color = t.color;
            run.size = t.size;
            // Relative to the start of the line; Runs adds the alignment offset later.
            run.x = line.width;
            run.width = width;
            run.isSprite = t.sprite;
            run.spriteName = t.spriteName;
            run.gradient = t.gradient;
            line.runs.push_back(std::move(run));
        }
        line.width += width;
    };
    for (auto& t : tokens) {
        Line& line = lines.back();
        if (t.newline) {
            // An empty line takes its height from the size in force at its newline.
            if (line.height == 0) line.height = lineHeightOf(t.size);
            if (line.align == -2) line.align = t.align;
            line.advance = t.lineHeight;
            lines.emplace_back();
            continue;
        }
        // A word breaks the line only if something is already on it, so a word wider than the box
        // gets a line to itself. With 80 used, a word of 30 and a limit of 100, 110 is too much
        // and a new line starts. The small tolerance absorbs rounding.
        if (settings_.wrap && !t.space && line.width > 0 && line.width + t.width > maxWidth + 1e-3f) {
            // Trailing spaces of the broken line do not count.
            while (!line.runs.empty() && !line.runs.back().isSprite) {
                auto& last = line.runs.back();
                size_t keep = last.text.find_last_not_of(' ');
                // For "ab  " the last kept index is 1, so 4 - 1 - 1 = 2 spaces go. A run of
                // nothing but spaces goes entirely.
                size_t drop = keep == std::string::npos ? last.text.size() : last.text.size() - keep - 1;
                if (drop == 0) break;
                float w = font.MeasureWidth(std::string(drop, ' '), last.size);
                last.text.resize(last.text.size() - drop);
                last.width -= w;
                line.width -= w;
                // Once a run is empty the loop goes on to the one before it, since the spaces may
                // span several styles.
                if (!last.text.empty()) break;
                line.runs.pop_back();
            }
            lines.emplace_back();
        }
        // Fetched again because emplace_back may have moved the lines and left the earlier
        // reference dangling.
        Line& current = lines.back();
        // The size test lets the first line keep its leading spaces; a line begun by a newline
        // loses them as well.
        if (settings_.wrap && t.space && current.width == 0 && lines.size() > 1)
            continue;  // no leading space on a wrapped line
        place(current, t);
    }
    // Lines on which nothing was placed still need a height for stacking.
    for (auto& l : lines)
        if (l.height == 0) l.height = lineHeightOf(settings_.fontSize);
    return lines;
}

float Text::Stack(const std::vector<Line>& lines, std::vector<float>* tops) {
    float top = 0, bottom = 0;
    if (tops) tops->clear();
    for (auto& l : lines) {
        if (tops) tops->push_back(top);
        bottom = std::max(bottom, top + l.height);
        top += l.Advance();
    }
    return bottom;
}

float Text::preferredWidth() const {
    float widest = 0;
    // With infinite width no word wraps, so just the newlines in the text break lines.
    for (auto& l : Wrap(std::numeric_limits<float>::infinity())) widest = std::max(widest, l.width);
    return widest + settings_.margins[0] + settings_.margins[2];
}

float Text::preferredHeight() const {
    auto* rt = AsRect(&transform());
    // Wraps at the current width, so the rectangle's width has to be settled before this is asked.
    float width = rt ? rt->rect().width - settings_.margins[0] - settings_.margins[2]
                     : std::numeric_limits<float>::infinity();
    // Wrap would return one line for empty text, hence the separate zero.
    float h = settings_.text.empty() ? 0 : Stack(Wrap(width), nullptr);
    return h + settings_.margins[1] + settings_.margins[3];
}

const std::vector<TextRun>& Text::Runs() const {
    auto* rt = AsRect(&transform());
    Vector2 size = rt ? rt->rect().size() : Vector2{};
    // The colour is part of the key because it is written into the runs as the default for
    // unstyled text.
    if (runsValid_ && size == runsSize_ && graphic_.color == runsColor_) return runs_;
    runs_.clear();
    runsSize_ = size;
    runsColor_ = graphic_.color;
    // Set before the early return below, so an empty text is cached too.
    runsValid_ = true;
    lines_ = 0;
    if (settings_.text.empty()) return runs_;
    float boxW = size.x - settings_.margins[0] - settings_.margins[2],
          boxH = size.y - settings_.margins[1] - settings_.margins[3];
    auto lines = Wrap(boxW);
    std::vector<float> tops;
    Stack(lines, &tops);
    if (settings_.overflow == TextOverflow::Truncate) {
        size_t keep = 0;
        for (; keep < lines.size(); ++keep)
            if (keep > 0 && tops[keep] + lines[keep].height > boxH + 1e-3f) break;
        lines.resize(keep);
    }
    // Stacked again so that the total used for alignment covers the kept lines alone.
    float total = Stack(lines, &tops);
    int a = static_cast<int>(settings_.alignment);
    // The anchor counts in rows of three: 5 gives column 2 and row 1, so ax = 1 (right) and ay =
    // 0.5 (middle).
    float ax = (a % 3) * 0.5f, ay = (a / 3) * 0.5f;
    // In a box 100 high, a total of 40 at ay = 0.5 starts at 30. Text taller than the box gives a
    // negative start unless it is aligned to the top.
    float y0 = (boxH - total) * ay;
    for (size_t i = 0; i < lines.size(); ++i) {
        auto& l = lines[i];
        float lx = l.align >= 0 ? l.align * 0.5f : ax;
        float x = (boxW - l.width) * lx;
        for (auto& run : l.runs) {
            TextRun placed = run;
            placed.x += x;
            // y grows downwards from the top margin; Populate turns it round.
            placed.y = y0 + tops[i];
            placed.height = l.height;
            runs_.push_back(std::move(placed));
        }
    }
    lines_ = static_cast<int>(lines.size());
    return runs_;
}

int Text::lineCount() const {
    // Brings lines_ up to date first; lines removed by truncation are not counted.
    Runs();
    return lines_;
}

// Emits the runs in order, placing each in the rectangle's own space, where y grows upwards.
// Within a run, what is emitted first lies underneath.
void Text::Populate(const DrawContext& ctx) const {
    auto& rt = rectTransform();
    Rect r = rt.rect();
    float left = r.xMin() + settings_.margins[0], top = r.yMax() - settings_.margins[1];
    const auto& material = settings_.material;
    for (auto& run : Runs()) {
        if (run.width <= 0) continue;
        Rect local(left + run.x, top - run.y - run.height, run.width, run.height);
        QuadSource src;
        if (run.isSprite) {
            const SpriteAsset::Glyph* glyph = SpriteOf(run.spriteName);
            if (!glyph) continue;
            src.kind = QuadSource::Kind::Texture;
            // A glyph can come only from a loaded sheet, so sheet_ is set here.
            src.key = sheet_->TextureOf(*glyph);
            src.region = glyph->region;
            // Inline icons are as high as the run's size, centred in the line.
            const float width = run.size * glyph->region.width / glyph->region.height;
            local = Rect(local.x, local.y + (run.height - run.size) / 2, width, run.size);
            // White keeps the icon's own colours, while the run's alpha lets it fade with the
            // text.
            ctx.EmitRect(rt, local, Color(1, 1, 1, run.color.a), std::move(src));
            continue;
        }
        src.kind = QuadSource::Kind::Text;
        src.key = FontName();
        src.text = run.text;
        auto m = rt.LocalToWorld();
        Vector2 bl = ctx.ToScreen(m.Apply(Vector3{local.xMin(), local.yMin(), 0}));
        Vector2 tl = ctx.ToScreen(m.Apply(Vector3{local.xMin(), local.yMax(), 0}));
        // The run's left edge measured on screen gives the scale, whatever the rotation.
        float screenHeight = Vector2::Distance(bl, tl);
        // A size of 32 in a run 40 high that covers 80 pixels gives 32 * 80 / 40 = 64, and never
        // less than 1.
        src.pixelSize = std::max(1, static_cast<int>(std::lround(run.size * screenHeight / run.height)));
        const float unitsPerPixel = screenHeight > 0 ? run.height / screenHeight : 1;
        if (material) {
            // Under the face: the underlay, then the outline, each a run of its own.
            const int outline =
                material->outlineWidth > 0
                    ? std::max(1, static_cast<int>(std::lround(material->outlineWidth * src.pixelSize)))
                    : 0;
            // Converts the outline back to local units: 2 pixels at 0.5 units each widen the
            // rectangle by 1 on every side.
            const float grow = outline * unitsPerPixel;
            Rect outlined(local.x - grow, local.y - grow, local.width + 2 * grow, local.height + 2 * grow);
            // A copy, because src itself is still needed for the face.
            QuadSource shape = src;
            shape.outline = outline;
            if (material->underlay) {
                Rect under = outlined;
                // The offset is a fraction of the font size, so it scales with the text.
                under.x += material->underlayOffset[0] * run.size;
                under.y += material->underlayOffset[1] * run.size;
                Color c = material->underlayColor;
                c.a *= run.color.a;
                ctx.EmitRect(rt, under, c, shape);
            }
            if (outline > 0) {
                Color c = material->outlineColor;
                c.a *= run.color.a;
                ctx.EmitRect(rt, outlined, c, shape);
            }
        }
        const Color face = material ? run.color * material->faceColor : run.color;
        // A gradient that cannot be loaded leaves the run in its plain face colour.
        if (auto gradient = run.gradient.empty() ? nullptr : GradientOf(run.gradient)) {
            DrawQuad q;
            // Bottom left, top left, top right, bottom right; the colours below must follow the
            // same order.
            q.corners = {ctx.ToScreen(m.Apply(Vector3{local.xMin(), local.yMin(), 0})),
                         ctx.ToScreen(m.Apply(Vector3{local.xMin(), local.yMax(), 0})),
                         ctx.ToScreen(m.Apply(Vector3{local.xMax(), local.yMax(), 0})),
                         ctx.ToScreen(m.Apply(Vector3{local.xMax(), local.yMin(), 0}))};
            q.color = face;
            q.cornerColors = true;
            q.colors = {face * gradient->bottomLeft, face * gradient->topLeft, face * gradient->topRight,
                        face * gradient->bottomRight};
            q.source = std::move(src);
            ctx.Emit(std::move(q));
            continue;
        }
        ctx.EmitRect(rt, local, face, std::move(src));
    }
}

const SpriteAsset::Glyph* Text::SpriteOf(const std::string& name) const {
    if (!sheetLooked_) {
        // Set before loading, so a missing sheet is looked for just once.
        sheetLooked_ = true;
        if (auto settings = LoadTextSettings())
            sheet_ = Resources::Load<SpriteAsset>(settings->spriteAssetPath + settings->defaultSpriteAsset);
    }
    const SpriteAsset::Glyph* glyph = nullptr;
    if (sheet_) {
        if (name.starts_with("index:")) {
            int index = -1;
            const std::string digits = name.substr(6);
            auto [at, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            // The whole rest must be a number: "index:12" gives 12, while "index:1x" and "index:"
            // find nothing.
            if (ec == std::errc() && at == digits.data() + digits.size()) glyph = sheet_->At(index);
        } else {
            glyph = sheet_->Find(name);
        }
    }
    // insert reports true the first time alone, so each missing name is warned about once per
    // component and not on each redraw.
    if (!glyph && missedSprites_.insert(name).second)
        Console::Warning("Text " + gameObject().name() + ": no sprite " +
                         (name.starts_with("index:") ? "at index " + name.substr(6) : "\"" + name + "\"") +
                         (sheet_ ? " in the sprite sheet " + sheet_->name : " (no sprite sheet)"));
    return glyph;
}

std::shared_ptr<const TextGradient> Text::GradientOf(const std::string& name) const {
    auto it = gradients_.find(name);
    // A failed load is stored as null, so it is not tried again.
    if (it == gradients_.end()) {
        std::shared_ptr<const TextGradient> gradient;
        if (auto settings = LoadTextSettings())
            gradient = Resources::Load<TextGradient>(settings->gradientPath + name);
        it = gradients_.emplace(name, std::move(gradient)).first;
    }
    return it->second;
}

std::shared_ptr<Component> Text::Clone() const {
    auto c = std::make_shared<Text>();
    CopyGraphicTo(*c);
    // Only the settings go over. The copy starts with empty caches and lays itself out when first
    // asked, but it shares the material.
    c->settings_ = settings_;
    return c;
}

}  // namespace platform
