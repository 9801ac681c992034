#pragma once

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace vorax::cli {

// Writes JSON as it goes, indented by two spaces; a container opened as `Inline` stays on one line.
// Texts are UTF-8.
class TJsonWriter {
public:
    explicit TJsonWriter(std::FILE* out) : FOut(out) {}
    ~TJsonWriter() { Flush(); }
    TJsonWriter(const TJsonWriter&) = delete;
    TJsonWriter& operator=(const TJsonWriter&) = delete;

    enum TLayout : bool { Indented = false, Inline = true };

    void BeginObject(TLayout layout = Indented) { Open('{', layout); }
    void EndObject() { Close('}'); }
    void BeginArray(TLayout layout = Indented) { Open('[', layout); }
    void EndArray() { Close(']'); }
    // A key already escaped and quoted (see Quoted), e.g. one written for every record.
    void RawKey(std::string_view quoted);
    void Key(std::string_view utf8) { RawKey(Quoted(utf8)); }
    void String(std::string_view utf8);
    void Integer(long long value);
    void Float(double value);
    void Null();
    // A small value built in memory, laid out like the rest.
    void Value(const nlohmann::ordered_json& value);
    void Flush();

    static std::string Quoted(std::string_view utf8);

private:
    struct TLevel {
        bool Inline;
        bool Empty = true;
    };
    void BeforeValue();
    void Open(char bracket, TLayout layout);
    void Close(char bracket);
    void Put(std::string_view text) {
        FBuffer.append(text);
        if (FBuffer.size() >= 1 << 16)
            Flush();
    }

    std::FILE* FOut;
    std::string FBuffer;
    std::vector<TLevel> FLevels;
    bool FAfterKey = false;
};

} // namespace vorax::cli
