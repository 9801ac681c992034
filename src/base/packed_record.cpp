/*
 * Turns a row of typed values into one heap block and reads fields back out of it. Each block
 * starts with a null bitmap of one bit per field. Next come fixed slots: 4 bytes for an integer, 8
 * for a float or date, and 4 for a text, where the slot holds that text's end offset. All text
 * bytes follow, laid end to end. AddField fixes every slot's offset, and Pack fills a block from
 * that layout. Get, Text, Integer and Unpack read a block only through that same layout.
 */
#include "packed_record.h"

#include <cstring>

namespace vorax {

namespace {

// The null bits lead the record; the room for them grows with the fields.
std::uint32_t BitmapBytes(std::size_t fields) {
    // Rounds up, so 8 fields need 1 byte and a 9th field needs 2.
    return static_cast<std::uint32_t>((fields + 7) / 8);
}

// memcpy keeps reads and writes valid at any offset, since slots follow the bitmap with no
// alignment padding.
template <typename T> T Read(const char* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

template <typename T> void Write(char* at, T value) {
    std::memcpy(at, &value, sizeof value);
}

} // namespace

// Rebuilds every slot because a new field can grow the bitmap and shift every offset. For example,
// Integer, Integer, Text, Float give a 1-byte bitmap, offsets 1, 5, 9 and 13, and FFixedEnd 21.
void TRecordLayout::AddField(TFieldType type) {
    std::vector<TFieldType> types;
    for (const TSlot& slot : FSlots)
        types.push_back(slot.Type);
    types.push_back(type);
    FSlots.clear();
    FLastText = -1;
    std::uint32_t offset = BitmapBytes(types.size());
    for (TFieldType t : types) {
        // Each slot records the most recent earlier text slot, so texts form a chain whose start
        // offsets can be derived.
        FSlots.push_back({t, offset, FLastText});
        if (t == TFieldType::Text)
            FLastText = static_cast<int>(FSlots.size()) - 1;
        offset += t == TFieldType::Float || t == TFieldType::Date ? 8 : 4;
    }
    FFixedEnd = offset;
}

// Turns owned values into views for the span overload. Text views point into `values`, which
// outlive this call.
TPackedRecord TRecordLayout::Pack(const std::vector<TMemValue>& values) const {
    std::vector<TPackValue> views(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        std::visit([&](const auto& value) { views[i] = TPackValue(value); }, values[i]);
    return Pack(views);
}

TPackedRecord TRecordLayout::Pack(std::span<const TPackValue> values) const {
    std::uint32_t textBytes = 0;
    for (const TPackValue& value : values)
        if (const auto* text = std::get_if<std::string_view>(&value))
            textBytes += static_cast<std::uint32_t>(text->size());
    // The trailing () zero-fills the block, so null bits start clear and slots with no value read
    // as zero.
    TPackedRecord record(new char[FFixedEnd + textBytes]());
    char* texts = record.get() + FFixedEnd;
    std::uint32_t end = 0;
    // `values` must have at least one entry per slot, because it is indexed by slot number.
    for (std::size_t i = 0; i < FSlots.size(); ++i) {
        const TSlot& slot = FSlots[i];
        char* at = record.get() + slot.Offset;
        const TPackValue& value = values[i];
        if (std::holds_alternative<std::monostate>(value))
            record[i / 8] = static_cast<char>(record[i / 8] | (1 << (i % 8)));
        if (slot.Type == TFieldType::Text) {
            if (const auto* text = std::get_if<std::string_view>(&value)) {
                std::memcpy(texts + end, text->data(), text->size());
                end += static_cast<std::uint32_t>(text->size());
            }
            // The end offset is written even for a null or empty text, so the next text still
            // finds its start. Texts "ab" then "xyz" store ends 2 and 5.
            Write(at, end);
        } else if (const auto* integer = std::get_if<std::int32_t>(&value)) {
            if (slot.Type == TFieldType::Integer)
                Write(at, *integer);
            else
                Write(at, static_cast<double>(*integer));
        } else if (const auto* number = std::get_if<double>(&value)) {
            if (slot.Type == TFieldType::Integer)
                Write(at, static_cast<std::int32_t>(*number));
            else
                Write(at, *number);
        }
    }
    return record;
}

bool TRecordLayout::IsNull(const char* record, int field) const {
    // Bit field%8 of byte field/8, matching the bit Pack sets.
    return (record[field / 8] >> (field % 8)) & 1;
}

std::uint32_t TRecordLayout::TextEnd(const char* record, int slot) const {
    // Slot -1 stands for the first text, whose bytes start right after the fixed part.
    return slot < 0 ? 0 : Read<std::uint32_t>(record + FSlots[static_cast<std::size_t>(slot)].Offset);
}

TMemValue TRecordLayout::Get(const char* record, int field) const {
    if (IsNull(record, field))
        return std::monostate{};
    const TSlot& slot = FSlots[static_cast<std::size_t>(field)];
    switch (slot.Type) {
    case TFieldType::Integer:
        return Read<std::int32_t>(record + slot.Offset);
    case TFieldType::Float:
    case TFieldType::Date:
        return Read<double>(record + slot.Offset);
    case TFieldType::Text:
        // Copies the bytes into an owned string, while Text only views them inside the block.
        return std::string(Text(record, field));
    }
    return std::monostate{};
}

std::string_view TRecordLayout::Text(const char* record, int field) const {
    const TSlot& slot = FSlots[static_cast<std::size_t>(field)];
    const std::uint32_t start = TextEnd(record, slot.PreviousText);
    // Length is this text's end minus the previous text's end. With ends 2 and 5 the second text
    // is bytes 2..5, and a null text comes out empty.
    return {record + FFixedEnd + start, TextEnd(record, field) - start};
}

std::vector<TMemValue> TRecordLayout::Unpack(const char* record) const {
    std::vector<TMemValue> values;
    values.reserve(FSlots.size());
    for (int i = 0; i < static_cast<int>(FSlots.size()); ++i)
        values.push_back(Get(record, i));
    return values;
}

std::int32_t TRecordLayout::Integer(const char* record, int field) const {
    // Used for RecId and UpdateStatus, where a null reads as 0.
    return IsNull(record, field) ? 0 : Read<std::int32_t>(record + FSlots[static_cast<std::size_t>(field)].Offset);
}

} // namespace vorax
