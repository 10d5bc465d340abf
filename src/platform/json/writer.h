#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::json {

// Appends JSON text to a string: compact, or indented by `indent` spaces a level. Raw() places
// text as it stands (a converter's own form, blanks included).
class JsonWriter {
public:
    explicit JsonWriter(int indent = -1) : indent_(indent) { out_.reserve(256); }

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    void Key(std::string_view name);

    void Null() {
        BeforeValue();
        out_ += "null";
    }
    void Bool(bool v) {
        BeforeValue();
        out_ += v ? "true" : "false";
    }
    void Int(int64_t v);
    void UInt(uint64_t v);
    void Double(double v);
    void Float(float v);
    void String(std::string_view v);
    void Raw(std::string_view text) {
        BeforeValue();
        out_ += text;
    }

    const std::string& Text() const noexcept { return out_; }
    std::string Take() { return std::move(out_); }

private:
    void Open(char c);
    void Close(char c);
    void BeforeValue();
    void NewLine();

    std::string out_;
    int indent_;
    std::vector<uint8_t> count_;  // members written, per open level (capped at 1)
    bool afterKey_ = false;
};

// `text` as a quoted JSON string, appended to `out`.
void AppendQuoted(std::string& out, std::string_view text);

}  // namespace platform::json
