/*
 * Commas are placed by separate, which every key and value call runs first. nonEmpty_ is a stack
 * with one flag per open object or array, and afterKey_ keeps a comma out between a key and its
 * value. For example, beginObject, key("a"), number(1), key("b"), beginArray, endArray, endObject
 * gives {"a":1,"b":[]}. Begin and end calls must pair up, because every end pops the stack.
 */
#include "json_writer.h"

#include "common/win32/wide_text.h"

// Of the key and value calls, only the first in a container writes no comma; the flag then records
// that the container holds something.
void JsonWriter::separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // Outside any container nothing is written and nothing is recorded.
    if (!nonEmpty_.empty()) {
        if (nonEmpty_.back()) out_ += ',';
        nonEmpty_.back() = true;
    }
}

JsonWriter& JsonWriter::beginObject() {
    separate();
    out_ += '{';
    nonEmpty_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    // separate is not called, so a closing bracket is never preceded by a comma.
    nonEmpty_.pop_back();
    out_ += '}';
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    separate();
    out_ += '[';
    nonEmpty_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    nonEmpty_.pop_back();
    out_ += ']';
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    separate();
    quoted(name);
    out_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::string(std::wstring_view text) {
    return string(common::win32::utf8FromWide(text));
}

JsonWriter& JsonWriter::string(std::string_view utf8) {
    separate();
    quoted(utf8);
    return *this;
}

JsonWriter& JsonWriter::number(std::int64_t value) {
    separate();
    out_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::boolean(bool value) {
    separate();
    out_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::null() {
    separate();
    out_ += "null";
    return *this;
}

void JsonWriter::quoted(std::string_view utf8) {
    static constexpr char kHex[] = "0123456789abcdef";
    out_ += '"';
    for (char c : utf8) {
        auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out_ += "\\\"";
                break;
            case '\\':
                out_ += "\\\\";
                break;
            case '\b':
                out_ += "\\b";
                break;
            case '\f':
                out_ += "\\f";
                break;
            case '\n':
                out_ += "\\n";
                break;
            case '\r':
                out_ += "\\r";
                break;
            case '\t':
                out_ += "\\t";
                break;
            default:
                if (byte < 0x20) {
                    out_ += "\\u00";
                    out_ += kHex[byte >> 4];
                    out_ += kHex[byte & 0xF];
                } else {
                    out_ += c;
                }
        }
    }
    out_ += '"';
}
