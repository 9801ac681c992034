#pragma once

#include "mem_field.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace vorax {

// A record stored as one block: a null bit per field, 4 bytes per integer, 8 per float or date,
// the end of each text, then the texts' bytes. Far smaller than a variant per field.
using TPackedRecord = std::unique_ptr<char[]>;
// A field's value as Pack takes it: a text is viewed, not owned.
using TPackValue = std::variant<std::monostate, std::int32_t, double, std::string_view>;

// Where each field of a record set lies in a packed record.
class TRecordLayout {
public:
    // Fields are only ever added; records packed before must be unpacked with the old layout.
    void AddField(TFieldType type);

    TPackedRecord Pack(const std::vector<TMemValue>& values) const;
    TPackedRecord Pack(std::span<const TPackValue> values) const;
    std::vector<TMemValue> Unpack(const char* record) const;
    TMemValue Get(const char* record, int field) const;
    // A text field's bytes inside the record, without copying them; empty when null.
    std::string_view Text(const char* record, int field) const;
    bool IsNull(const char* record, int field) const;
    // An integer field's value, 0 when null.
    std::int32_t Integer(const char* record, int field) const;

private:
    struct TSlot {
        TFieldType Type;
        std::uint32_t Offset;
        // The slot holding the end of the previous text, or -1 for the first text.
        int PreviousText;
    };
    std::uint32_t TextEnd(const char* record, int slot) const;

    std::vector<TSlot> FSlots;
    std::uint32_t FFixedEnd = 0;
    int FLastText = -1;
};

} // namespace vorax
