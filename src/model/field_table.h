#pragma once

#include <pugixml.hpp>

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "base/dates.h"
#include "base/text.h"
#include "model/xml_io.h"
#include "model/xml_writer.h"

namespace vorax {

// One field of a model element as its files name it. The element's reader, its writer and
// setting a field by name all go through the same table, so a name cannot drift between them.
template <class T> struct TField {
    const char* Name;
    std::variant<std::string T::*, int T::*, TDateTime T::*, bool T::*> Member;
    // Required numbers, dates and flags refuse an empty text; optional ones keep their default.
    bool Required = false;
};

template <class T> using TFieldTable = std::span<const TField<T>>;

template <class T> const TField<T>* FindField(TFieldTable<T> table, std::string_view name) {
    for (const TField<T>& field : table)
        if (name == field.Name)
            return &field;
    return nullptr;
}

// The field's value as its file writes it.
template <class T> std::string FieldText(const T& element, const TField<T>& field) {
    return std::visit(
        [&](auto member) -> std::string {
            const auto& value = element.*member;
            using TValue = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<TValue, std::string>)
                return value;
            else if constexpr (std::is_same_v<TValue, int>)
                return std::to_string(value);
            else if constexpr (std::is_same_v<TValue, bool>)
                return BoolText(value);
            else
                return FormatDateTime(value);
        },
        field.Member);
}

// Sets the field from its file's text; throws TReadError naming `fileName` when the text does not convert.
template <class T>
void SetFieldText(T& element, const TField<T>& field, std::string_view text, std::string_view fileName) {
    std::visit(
        [&](auto member) {
            auto& value = element.*member;
            using TValue = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<TValue, std::string>) {
                value = std::string(text);
                return;
            }
            if (text.empty() && !field.Required)
                return;
            if constexpr (std::is_same_v<TValue, int>)
                value = RequireInt(text, field.Name, fileName);
            else if constexpr (std::is_same_v<TValue, bool>)
                value = RequireBool(text, field.Name, fileName);
            else if constexpr (std::is_same_v<TValue, TDateTime>)
                value = RequireDateTime(text, field.Name, fileName);
        },
        field.Member);
}

enum class TAttributeText { AsWritten, Trimmed };

// Every field from the node's attribute of the same name; an absent attribute reads as empty.
template <class T>
void ReadAttributes(const pugi::xml_node& node, T& element, TFieldTable<T> table, std::string_view fileName,
                    TAttributeText form = TAttributeText::AsWritten) {
    for (const TField<T>& field : table) {
        std::string_view text = node.attribute(field.Name).value();
        SetFieldText(element, field, form == TAttributeText::Trimmed ? Trim(text) : std::string(text), fileName);
    }
}

// The fields named by the node's child elements; other children are left alone.
template <class T>
void ReadTextElements(const pugi::xml_node& node, T& element, TFieldTable<T> table, std::string_view fileName) {
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element)
            if (const TField<T>* field = FindField(table, child.name()))
                SetFieldText(element, *field, child.text().get(), fileName);
}

template <class T> void WriteAttributes(TXmlWriter& xml, const T& element, TFieldTable<T> table) {
    for (const TField<T>& field : table)
        xml.Attribute(field.Name, FieldText(element, field));
}

template <class T> void WriteTextElements(TXmlWriter& xml, const T& element, TFieldTable<T> table) {
    for (const TField<T>& field : table)
        xml.TextElement(field.Name, FieldText(element, field));
}

// Sets a field by its name, as scripts and property lists do; false when the element has no such field.
template <class T>
bool SetFieldByName(T& element, TFieldTable<T> table, std::string_view name, std::string_view text,
                    std::string_view source) {
    const TField<T>* field = FindField(table, name);
    if (!field)
        return false;
    SetFieldText(element, *field, text, source);
    return true;
}

} // namespace vorax
