/*
 * Builds JSON by appending to one string. Each value method calls BeforeValue, which settles comma
 * and line break, and then writes its own text. count_ keeps one flag per open level, and
 * afterKey_ marks that Key has already placed the separator for the value that follows. Calls have
 * to come in document order, with a Key before each value of an object, because nesting is not
 * checked here. RecordKeyScope is separate from the writer and shares a pointer per thread.
 */
#include "platform/json/writer.h"

#include <charconv>
#include <cmath>

#include "platform/json/utf8.h"

namespace platform::json {

// `run` marks the start of the stretch not yet copied. It is flushed when a byte needs an escape
// or a repair, and once more at the end, so plain text is appended in whole pieces.
size_t AppendQuoted(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    size_t run = 0;
    size_t replaced = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            // The reader refuses a whole text over one bad byte, so nothing ill-formed is written.
            size_t bad = 0;
            size_t n = detail::Utf8SequenceAt(text.substr(i), bad);
            if (n) {
                // The loop's own ++i adds the last step: a three-byte character moves 2 here and 1
                // there, and stays part of the run.
                i += n - 1;
                continue;
            }
            out.append(text.data() + run, i - run);
            out += kReplacementCharacter;
            ++replaced;
            i += bad - 1;
            run = i + 1;
            continue;
        }
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.data() + run, i - run);
        run = i + 1;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 15];
        }
    }
    out.append(text.data() + run, text.size() - run);
    out += '"';
    return replaced;
}

void JsonWriter::NewLine() {
    if (indent_ < 0) return;
    out_ += '\n';
    out_.append(count_.size() * static_cast<size_t>(indent_), ' ');
}

void JsonWriter::BeforeValue() {
    // Key has already written comma, line break and colon, so a second separator here would break
    // the text.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (count_.empty()) return;
    if (count_.back()) out_ += ',';
    count_.back() = 1;
    NewLine();
}

void JsonWriter::Key(std::string_view name) {
    if (!count_.empty()) {
        if (count_.back()) out_ += ',';
        count_.back() = 1;
    }
    NewLine();
    repaired_ += AppendQuoted(out_, name);
    out_ += indent_ < 0 ? ":" : ": ";
    afterKey_ = true;
}

void JsonWriter::Open(char c) {
    BeforeValue();
    out_ += c;
    count_.push_back(0);
}

void JsonWriter::Close(char c) {
    // The flag is read before the level is popped, and the line break comes after, so the bracket
    // lines up with the parent level. An empty container stays {} or [] even when indented.
    bool any = !count_.empty() && count_.back();
    if (!count_.empty()) count_.pop_back();
    if (any) NewLine();
    out_ += c;
}

void JsonWriter::Int(int64_t v) {
    BeforeValue();
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, r.ptr);
}

void JsonWriter::UInt(uint64_t v) {
    BeforeValue();
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, r.ptr);
}

namespace {
// Shortest text that reads back to the same value; integral values keep a ".0" so the
// number reads back as a fraction. Non-finite values have no JSON number form.
template <class F>
void AppendFloat(std::string& out, F v) {
    if (std::isnan(v)) {
        out += "\"NaN\"";
        return;
    }
    if (std::isinf(v)) {
        out += v > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        return;
    }
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string_view text(buf, static_cast<size_t>(r.ptr - buf));
    out += text;
    // 3 becomes 3.0, while 0.5 and 1e+30 stay as they are.
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}
}  // namespace

void JsonWriter::Double(double v) {
    BeforeValue();
    AppendFloat(out_, v);
}

void JsonWriter::Float(float v) {
    BeforeValue();
    AppendFloat(out_, v);
}

void JsonWriter::Raw(std::string_view text) {
    BeforeValue();
    repaired_ += AppendValidUtf8(out_, text);
}

void JsonWriter::String(std::string_view v) {
    BeforeValue();
    repaired_ += AppendQuoted(out_, v);
}

namespace {
thread_local const std::string* t_recordKey = nullptr;
}

// previous_ has to save the outer pointer before the body replaces it. The pointer leads into this
// object's own key_, so scopes must end in the reverse order of their start, on the same thread.
RecordKeyScope::RecordKeyScope(std::string key) : key_(std::move(key)), previous_(t_recordKey) {
    t_recordKey = &key_;
}

RecordKeyScope::~RecordKeyScope() {
    t_recordKey = previous_;
}

const std::string* RecordKeyScope::Current() noexcept {
    return t_recordKey;
}

}  // namespace platform::json
