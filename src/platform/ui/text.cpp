#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ui/layout_dirty.h"
#include "platform/ui/ui_system.h"

namespace platform {

namespace {

struct Token {
    std::string text;
    Color color;
    float size;
    float width;
    bool space = false, newline = false, sprite = false;
    std::string spriteName;
    int align = -1;
    float lineHeight = -1;
};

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
    if (t == text_) return;
    text_ = std::move(t);
    Invalidate();
}
void Text::SetFont(std::string name) {
    font_ = std::move(name);
    Invalidate();
}
void Text::SetFontSize(float size) {
    fontSize_ = size;
    Invalidate();
}
void Text::SetAlignment(TextAnchor a) {
    alignment_ = a;
    Invalidate();
}
void Text::SetWordWrap(bool on) {
    wrap_ = on;
    Invalidate();
}
void Text::SetOverflow(TextOverflow o) {
    overflow_ = o;
    Invalidate();
}
void Text::SetRichText(bool on) {
    richText_ = on;
    Invalidate();
}
void Text::SetLineSpacing(float f) {
    lineSpacing_ = f;
    Invalidate();
}
void Text::SetParseEscapes(bool on) {
    parseEscapes_ = on;
    Invalidate();
}
void Text::SetMargins(float l, float t, float r, float b) {
    margins_[0] = l, margins_[1] = t, margins_[2] = r, margins_[3] = b;
    Invalidate();
}
void Text::SetMaxVisibleCharacters(int n) {
    maxVisible_ = n;
    Invalidate();
}

std::vector<Text::Line> Text::Wrap(float maxWidth) const {
    FontMetrics& font = UiSystem::Main().fonts().Get(font_);
    std::vector<Token> tokens;
    std::string source;
    if (parseEscapes_) {
        source.reserve(text_.size());
        for (size_t k = 0; k < text_.size(); ++k) {
            if (text_[k] == '\\' && k + 1 < text_.size() && text_[k + 1] == 'n') {
                source.push_back('\n');
                ++k;
            } else {
                source.push_back(text_[k]);
            }
        }
    } else {
        source = text_;
    }
    for (auto& span : ParseRichText(source, color_, fontSize_, richText_)) {
        if (span.isSprite) {
            tokens.push_back({{},
                              span.color,
                              span.size,
                              span.size,
                              false,
                              false,
                              true,
                              span.spriteName,
                              span.align,
                              span.lineHeight});
            continue;
        }
        std::string_view s = span.text;
        size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\n') {
                tokens.push_back(
                    {{}, span.color, span.size, 0, false, true, false, {}, span.align, span.lineHeight});
                ++i;
                continue;
            }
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
                              span.lineHeight});
            i = j;
        }
    }

    int budget = maxVisible_ < 0 ? -1 : maxVisible_;
    std::vector<Line> lines(1);
    auto lineHeightOf = [&](float size) { return font.LineHeight(size) * lineSpacing_; };
    auto place = [&](Line& line, const Token& t) {
        std::string text = t.text;
        float width = t.width;
        if (budget >= 0) {
            size_t n = t.sprite ? 1 : Utf8Length(text);
            if (budget == 0) return;
            if (static_cast<int>(n) > budget) {
                size_t cut = 0;
                for (int k = 0; k < budget; ++k) cut = Utf8Next(text, cut);
                text.resize(cut);
                width = font.MeasureWidth(text, t.size);
                n = budget;
            }
            budget -= static_cast<int>(n);
        }
        line.height = std::max(line.height, lineHeightOf(t.size));
        if (line.align == -2) line.align = t.align;
        line.advance = t.lineHeight;
        if (!line.runs.empty() && !t.sprite && !line.runs.back().isSprite &&
            line.runs.back().color == t.color && line.runs.back().size == t.size) {
            line.runs.back().text += text;
            line.runs.back().width += width;
        } else {
            TextRun run;
            run.text = std::move(text);
            run.color = t.color;
            run.size = t.size;
            run.x = line.width;
            run.width = width;
            run.isSprite = t.sprite;
            run.spriteName = t.spriteName;
            line.runs.push_back(std::move(run));
        }
        line.width += width;
    };
    for (auto& t : tokens) {
        Line& line = lines.back();
        if (t.newline) {
            if (line.height == 0) line.height = lineHeightOf(t.size);
            if (line.align == -2) line.align = t.align;
            line.advance = t.lineHeight;
            lines.emplace_back();
            continue;
        }
        if (wrap_ && !t.space && line.width > 0 && line.width + t.width > maxWidth + 1e-3f) {
            // Trailing spaces of the broken line do not count.
            while (!line.runs.empty() && !line.runs.back().isSprite) {
                auto& last = line.runs.back();
                size_t keep = last.text.find_last_not_of(' ');
                size_t drop = keep == std::string::npos ? last.text.size() : last.text.size() - keep - 1;
                if (drop == 0) break;
                float w = font.MeasureWidth(std::string(drop, ' '), last.size);
                last.text.resize(last.text.size() - drop);
                last.width -= w;
                line.width -= w;
                if (!last.text.empty()) break;
                line.runs.pop_back();
            }
            lines.emplace_back();
        }
        Line& current = lines.back();
        if (wrap_ && t.space && current.width == 0 && lines.size() > 1)
            continue;  // no leading space on a wrapped line
        place(current, t);
    }
    for (auto& l : lines)
        if (l.height == 0) l.height = lineHeightOf(fontSize_);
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
    for (auto& l : Wrap(std::numeric_limits<float>::infinity())) widest = std::max(widest, l.width);
    return widest + margins_[0] + margins_[2];
}

float Text::preferredHeight() const {
    auto* rt = AsRect(&transform());
    float width = rt ? rt->rect().width - margins_[0] - margins_[2] : std::numeric_limits<float>::infinity();
    float h = text_.empty() ? 0 : Stack(Wrap(width), nullptr);
    return h + margins_[1] + margins_[3];
}

const std::vector<TextRun>& Text::Runs() const {
    auto* rt = AsRect(&transform());
    Vector2 size = rt ? rt->rect().size() : Vector2{};
    if (runsValid_ && size == runsSize_ && color_ == runsColor_) return runs_;
    runs_.clear();
    runsSize_ = size;
    runsColor_ = color_;
    runsValid_ = true;
    lines_ = 0;
    if (text_.empty()) return runs_;
    float boxW = size.x - margins_[0] - margins_[2], boxH = size.y - margins_[1] - margins_[3];
    auto lines = Wrap(boxW);
    std::vector<float> tops;
    Stack(lines, &tops);
    if (overflow_ == TextOverflow::Truncate) {
        size_t keep = 0;
        for (; keep < lines.size(); ++keep)
            if (keep > 0 && tops[keep] + lines[keep].height > boxH + 1e-3f) break;
        lines.resize(keep);
    }
    float total = Stack(lines, &tops);
    int a = static_cast<int>(alignment_);
    float ax = (a % 3) * 0.5f, ay = (a / 3) * 0.5f;
    float y0 = (boxH - total) * ay;
    for (size_t i = 0; i < lines.size(); ++i) {
        auto& l = lines[i];
        float lx = l.align >= 0 ? l.align * 0.5f : ax;
        float x = (boxW - l.width) * lx;
        for (auto& run : l.runs) {
            TextRun placed = run;
            placed.x += x;
            placed.y = y0 + tops[i];
            placed.height = l.height;
            runs_.push_back(std::move(placed));
        }
    }
    lines_ = static_cast<int>(lines.size());
    return runs_;
}

int Text::lineCount() const {
    Runs();
    return lines_;
}

void Text::Populate(const DrawContext& ctx) const {
    auto& rt = rectTransform();
    Rect r = rt.rect();
    float left = r.xMin() + margins_[0], top = r.yMax() - margins_[1];
    for (auto& run : Runs()) {
        if (run.width <= 0) continue;
        Rect local(left + run.x, top - run.y - run.height, run.width, run.height);
        QuadSource src;
        if (run.isSprite) {
            src.kind = QuadSource::Kind::Texture;
            src.key = run.spriteName;
            // Inline icons are square at the run's size, centred in the line.
            local = Rect(local.x, local.y + (run.height - run.size) / 2, run.size, run.size);
            ctx.EmitRect(rt, local, Color(1, 1, 1, run.color.a), std::move(src));
            continue;
        }
        src.kind = QuadSource::Kind::Text;
        src.key = font_;
        src.text = run.text;
        auto m = rt.LocalToWorld();
        Vector2 bl = ctx.ToScreen(m.Apply(Vector3{local.xMin(), local.yMin(), 0}));
        Vector2 tl = ctx.ToScreen(m.Apply(Vector3{local.xMin(), local.yMax(), 0}));
        float screenHeight = Vector2::Distance(bl, tl);
        src.pixelSize = std::max(1, static_cast<int>(std::lround(run.size * screenHeight / run.height)));
        ctx.EmitRect(rt, local, run.color, std::move(src));
    }
}

std::shared_ptr<Component> Text::Clone() const {
    auto c = std::make_shared<Text>();
    CopyGraphicTo(*c);
    c->text_ = text_;
    c->font_ = font_;
    c->fontSize_ = fontSize_;
    c->alignment_ = alignment_;
    c->wrap_ = wrap_;
    c->overflow_ = overflow_;
    c->richText_ = richText_;
    c->lineSpacing_ = lineSpacing_;
    c->parseEscapes_ = parseEscapes_;
    std::copy(std::begin(margins_), std::end(margins_), c->margins_);
    c->maxVisible_ = maxVisible_;
    return c;
}

}  // namespace platform
