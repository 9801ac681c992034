/*
 * Streams JSON text into an in-memory buffer that is written to the FILE once it reaches 64 KiB,
 * on Flush, and on destruction. A stack of levels records, for each open container, whether it is
 * inline and whether it has received a value. BeforeValue uses that stack to place commas,
 * newlines and indentation. A key sets FAfterKey, so the next value follows its ": " directly.
 * Callers must pair each Begin with the matching End. Each value inside an object must be preceded
 * by a Key.
 */
#include "cli/json_writer.h"

#include <charconv>
#include <cmath>

namespace vorax::cli {

std::string TJsonWriter::Quoted(std::string_view utf8) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(utf8.size() + 2);
    out += '"';
    for (char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (u < 0x20) {
            out.append({'\\', 'u', '0', '0', kHex[u >> 4], kHex[u & 15]});
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

void TJsonWriter::BeforeValue() {
    // A value right after a key takes no separator or newline of its own.
    if (FAfterKey) {
        FAfterKey = false;
        return;
    }
    if (FLevels.empty())
        return;
    TLevel& level = FLevels.back();
    // Every value after the first in a container is preceded by a comma; inline containers add a
    // space after it.
    if (!level.Empty)
        Put(level.Inline ? ", " : ",");
    level.Empty = false;
    if (!level.Inline) {
        Put("\n");
        // Indentation is two spaces per open level, so a value inside an object inside an array
        // starts four spaces in.
        FBuffer.append(2 * FLevels.size(), ' ');
    }
}

void TJsonWriter::RawKey(std::string_view quoted) {
    BeforeValue();
    Put(quoted);
    Put(": ");
    FAfterKey = true;
}

void TJsonWriter::Open(char bracket, TLayout layout) {
    BeforeValue();
    FBuffer += bracket;
    // A container opened inside an inline one is inline too, so nesting never breaks a record's
    // line.
    const bool inlineParent = !FLevels.empty() && FLevels.back().Inline;
    FLevels.push_back({layout == Inline || inlineParent});
}

void TJsonWriter::Close(char bracket) {
    const TLevel level = FLevels.back();
    FLevels.pop_back();
    // An empty container closes right after its opening bracket, giving "[]" or "{}".
    if (!level.Empty && !level.Inline) {
        Put("\n");
        FBuffer.append(2 * FLevels.size(), ' ');
    }
    FBuffer += bracket;
    // A newline ends the output once the outermost container closes.
    if (FLevels.empty())
        Put("\n");
}

void TJsonWriter::String(std::string_view utf8) {
    BeforeValue();
    Put(Quoted(utf8));
}

void TJsonWriter::Integer(long long value) {
    BeforeValue();
    // 24 characters hold any long long, whose longest form is 20 characters with its sign.
    char text[24];
    Put(std::string_view(text, static_cast<std::size_t>(std::to_chars(text, text + sizeof text, value).ptr - text)));
}

void TJsonWriter::Float(double value) {
    // NaN and infinities have no JSON form, so they are written as null.
    if (!std::isfinite(value))
        return Null();
    BeforeValue();
    char text[32];
    Put(std::string_view(text, static_cast<std::size_t>(std::to_chars(text, text + sizeof text, value).ptr - text)));
}

void TJsonWriter::Null() {
    BeforeValue();
    Put("null");
}

// Rebuilding an in-memory value through the writer's own calls makes it follow the same
// indentation and inline rules as streamed output.
void TJsonWriter::Value(const nlohmann::ordered_json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::object:
        BeginObject();
        for (const auto& [key, item] : value.items()) {
            Key(key);
            Value(item);
        }
        return EndObject();
    case nlohmann::json::value_t::array:
        BeginArray();
        for (const auto& item : value)
            Value(item);
        return EndArray();
    case nlohmann::json::value_t::string:
        return String(value.get_ref<const std::string&>());
    case nlohmann::json::value_t::number_float:
        return Float(value.get<double>());
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
        return Integer(value.get<long long>());
    default:
        // Booleans and null fall here and are written in the library's own text form.
        BeforeValue();
        Put(value.dump());
    }
}

void TJsonWriter::Flush() {
    // fflush runs even when the buffer is empty, so whatever earlier writes left in the FILE also
    // goes out.
    if (!FBuffer.empty())
        std::fwrite(FBuffer.data(), 1, FBuffer.size(), FOut);
    FBuffer.clear();
    std::fflush(FOut);
}

} // namespace vorax::cli
