// Builds compact JSON text, UTF-8, placing commas itself so callers only say what comes next.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(std::string_view name);
    JsonWriter& string(std::wstring_view text);
    JsonWriter& string(std::string_view utf8);
    JsonWriter& number(std::int64_t value);
    JsonWriter& boolean(bool value);
    JsonWriter& null();

    const std::string& text() const { return out_; }

private:
    void separate();
    void quoted(std::string_view utf8);

    std::string out_;
    // One entry per open object or array: whether it already holds a member.
    std::vector<bool> nonEmpty_;
    bool afterKey_ = false;
};
