#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::json {

// Appends JSON text to a string: compact, or indented by `indent` spaces a level. Raw() places
// text as it stands (a converter's own form, blanks included). Texts are written as valid
// UTF-8: each ill-formed sequence becomes U+FFFD, and Repaired() counts them.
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
    void Raw(std::string_view text);

    const std::string& Text() const noexcept { return out_; }
    std::string Take() { return std::move(out_); }
    size_t Repaired() const noexcept { return repaired_; }

private:
    void Open(char c);
    void Close(char c);
    void BeforeValue();
    void NewLine();

    std::string out_;
    int indent_;
    std::vector<uint8_t> count_;  // members written, per open level (capped at 1)
    bool afterKey_ = false;
    size_t repaired_ = 0;
};

// `text` as a quoted JSON string of valid UTF-8, appended to `out`; answers how many ill-formed
// sequences were replaced by U+FFFD.
size_t AppendQuoted(std::string& out, std::string_view text);

// Names the record written on this thread while the scope lives, for the warning about texts
// that had to be repaired (the writer itself never knows the key it writes for). Scopes nest.
class RecordKeyScope {
public:
    explicit RecordKeyScope(std::string key);
    ~RecordKeyScope();
    RecordKeyScope(const RecordKeyScope&) = delete;
    RecordKeyScope& operator=(const RecordKeyScope&) = delete;

    // The innermost scope's key on this thread, or null.
    static const std::string* Current() noexcept;

private:
    std::string key_;
    const std::string* previous_;
};

}  // namespace platform::json
