/*
 * Implements the script's string list object and registers its script-visible methods and
 * properties on a class. Items is a vector of text/object pairs. While Sorted is set, Add puts
 * each text at its case-insensitive sorted position, and setting Sorted to true re-sorts the list;
 * Insert, Strings and Exchange write the vector at the positions given. DelimitedText and
 * SetDelimitedText write and parse the quoted, delimited form, and both use QuoteChar. The
 * DelimitedText property passes in the object's Delimiter and StrictDelimiter, while CommaText
 * always uses ',' in non-strict mode. Long scans call CheckScriptStop at intervals.
 */
#include "script/string_list.h"

#include "base/text.h"
#include "script/run_watch.h"
#include "script/script_error.h"
#include "script/script_scope.h"
#include "script/value_ops.h"

#include <algorithm>

namespace vorax {

namespace {

// Orders two texts by their ASCII-lowercased copies and returns -1, 0 or 1. For example, "Apple"
// and "apple" give 0, and "a" sorts before "B".
int CompareText(const std::string& a, const std::string& b) {
    std::string x = LowerAscii(a), y = LowerAscii(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

TStringListObject& Self(TScriptObject& object) {
    return static_cast<TStringListObject&>(object);
}

} // namespace

// An unsorted list appends the item and returns the last index. A sorted list uses upper_bound, so
// a duplicate goes after every existing equal text: adding "b" to ["a","B","c"] inserts at index 2
// and returns 2.
int TStringListObject::Add(const std::string& item, TValue object) {
    if (!Sorted) {
        Items.push_back({item, std::move(object)});
        return static_cast<int>(Items.size()) - 1;
    }
    auto at = std::upper_bound(Items.begin(), Items.end(), item, [](const std::string& a, const TStringListItem& b) {
        return CompareText(a, b.Text) < 0;
    });
    return static_cast<int>(Items.insert(at, {item, std::move(object)}) - Items.begin());
}

// Searches linearly, ignoring ASCII case, whether or not the list is sorted, and returns the first
// match or -1. The stop check runs at indexes 0, 1024, 2048 and so on.
int TStringListObject::IndexOf(const std::string& item) const {
    for (std::size_t i = 0; i < Items.size(); ++i) {
        if (SameText(Items[i].Text, item))
            return static_cast<int>(i);
        if (i % 1024 == 0)
            CheckScriptStop();
    }
    return -1;
}

// Accepts 0 to Count-1. The 64-bit index is checked before it is narrowed, so huge or negative
// script values throw instead of wrapping.
TStringListItem& TStringListObject::Item(std::int64_t index) {
    if (index < 0 || index >= static_cast<std::int64_t>(Items.size()))
        throw TScriptRuntimeError("List index out of bounds (" + std::to_string(index) + ")", "EStringListError");
    return Items[static_cast<std::size_t>(index)];
}

// stable_sort keeps texts that are equal ignoring case in their existing order, so ["b","B","a"]
// becomes ["a","b","B"]. The stop check runs inside every comparison; if it throws,
// std::stable_sort leaves the items in an unspecified order.
void TStringListObject::Sort() {
    std::stable_sort(Items.begin(), Items.end(), [](const TStringListItem& a, const TStringListItem& b) {
        CheckScriptStop();
        return CompareText(a.Text, b.Text) < 0;
    });
}

std::string TStringListObject::DelimitedText(char delimiter, bool strict) const {
    // A lone empty item must still read back as one item.
    if (Items.size() == 1 && Items[0].Text.empty())
        return std::string(2, QuoteChar);
    // An item is written raw unless it holds the delimiter, QuoteChar or, when not strict, a byte
    // up to space. In that case it is wrapped in QuoteChar with inner quotes doubled: non-strict
    // ',' over a b, x and q"t gives "a b",x,"q""t". Empty items among others stay empty, so
    // ["a",""] gives a, which parses back as two items.
    std::string out;
    for (std::size_t i = 0; i < Items.size(); ++i) {
        const std::string& s = Items[i].Text;
        // As the runtime does, the scan for characters that need quotes ends at a NUL.
        auto needsQuotes = [&](char c) {
            return c == delimiter || c == QuoteChar || (!strict && static_cast<unsigned char>(c) <= ' ');
        };
        auto stop = std::find_if(s.begin(), s.end(), [&](char c) { return c == '\0' || needsQuotes(c); });
        if (i > 0)
            out += delimiter;
        if (stop == s.end() || *stop == '\0') {
            out += s;
            continue;
        }
        out += QuoteChar;
        // Once an item is quoted, the whole item is copied, including any NUL and the bytes after
        // it.
        for (char c : s) {
            if (c == QuoteChar)
                out += QuoteChar;
            out += c;
        }
        out += QuoteChar;
    }
    return out;
}

// Replaces all items with the ones parsed from text. Each item goes through Add, so a sorted list
// stays sorted. Empty text leaves the list empty.
void TStringListObject::SetDelimitedText(const std::string& text, char delimiter) {
    Items.clear();
    std::size_t i = 0, n = text.size();
    // Non-strict mode also splits on any byte up to space other than NUL, so a b becomes two items
    // even with no delimiter between them.
    auto isSeparator = [&](char c) {
        return c == delimiter || (!StrictDelimiter && static_cast<unsigned char>(c) <= ' ' && c != '\0');
    };
    // Skips blanks only when not strict. Unlike isSeparator, it also skips NUL bytes.
    auto skipBlanks = [&] {
        while (!StrictDelimiter && i < n && static_cast<unsigned char>(text[i]) <= ' ')
            ++i;
    };
    skipBlanks();
    while (i < n) {
        std::string item;
        // A quoted item runs to the next single QuoteChar, and a doubled QuoteChar gives one
        // literal quote. Without a closing quote, the item takes the rest of the text. Bytes after
        // the closing quote, up to the next delimiter, are read as a new item.
        if (text[i] == QuoteChar) {
            ++i;
            while (i < n) {
                if (text[i] == QuoteChar) {
                    if (i + 1 < n && text[i + 1] == QuoteChar) {
                        item += QuoteChar;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            while (i < n && !isSeparator(text[i]))
                item += text[i++];
        }
        Add(item);
        skipBlanks();
        // A trailing delimiter yields a final empty item: a, gives ["a",""]. In a,,b the empty
        // middle item is read by the next loop pass, giving ["a","","b"].
        if (i < n && text[i] == delimiter) {
            ++i;
            skipBlanks();
            if (i >= n)
                Add("");
        }
    }
}

// Each member lambda casts its receiver to TStringListObject through Self, so the members assume
// the object was made by Create.
void DefineStringListMembers(TScriptClass& cls) {
    // Create builds a new list bound to the class object passed in as c.
    cls.AddClassMethod("Create", [](TCallContext&, const TScriptClass& c, std::span<TValue>) {
        return TValue(TObjectRef(std::make_shared<TStringListObject>(&c)));
    });
    // Returns the index where the text landed, which differs from Count-1 when Sorted is set.
    cls.AddMethod(
        "Add",
        [](TCallContext&, TScriptObject& o, std::span<TValue> a) { return TValue(Self(o).Add(a[0].AsString())); }, 1,
        1);
    cls.AddMethod(
        "AddObject",
        [](TCallContext&, TScriptObject& o, std::span<TValue> a) { return TValue(Self(o).Add(a[0].AsString(), a[1])); },
        2, 2);
    // Returns the first index whose object compares equal under ValuesEqual, else -1.
    cls.AddMethod(
        "IndexOfObject",
        [](TCallContext&, TScriptObject& o, std::span<TValue> a) {
            const auto& items = Self(o).Items;
            for (std::size_t i = 0; i < items.size(); ++i)
                if (ValuesEqual(items[i].Object, a[0]))
                    return TValue(static_cast<std::int64_t>(i));
            return TValue(-1);
        },
        1, 1);
    cls.AddMethod(
        "Append",
        [](TCallContext&, TScriptObject& o, std::span<TValue> a) {
            Self(o).Add(a[0].AsString());
            return TValue();
        },
        1, 1);
    // InsertObject is Insert with the item's object.
    auto insert = [](TCallContext&, TScriptObject& o, std::span<TValue> a) {
        auto& items = Self(o).Items;
        std::int64_t i = a[0].AsInteger();
        if (i < 0 || i > static_cast<std::int64_t>(items.size()))
            throw TScriptRuntimeError("List index out of bounds (" + std::to_string(i) + ")", "EStringListError");
        items.insert(items.begin() + i, {a[1].AsString(), a.size() > 2 ? a[2] : TValue(TObjectRef())});
        return TValue();
    };
    cls.AddMethod("Insert", insert, 2, 2);
    cls.AddMethod("InsertObject", insert, 3, 3);
    cls.AddMethod(
        "Delete",
        [](TCallContext&, TScriptObject& o, std::span<TValue> a) {
            auto& list = Self(o);
            // At is called only for its bounds check, which throws before erase can see an invalid
            // index.
            list.At(a[0].AsInteger());
            list.Items.erase(list.Items.begin() + a[0].AsInteger());
            return TValue();
        },
        1, 1);
    cls.AddMethod("Clear", [](TCallContext&, TScriptObject& o, std::span<TValue>) {
        Self(o).Items.clear();
        return TValue();
    });
    cls.AddMethod(
        "IndexOf",
        [](TCallContext&, TScriptObject& o, std::span<TValue> a) { return TValue(Self(o).IndexOf(a[0].AsString())); },
        1, 1);
    cls.AddMethod("Sort", [](TCallContext&, TScriptObject& o, std::span<TValue>) {
        Self(o).Sort();
        return TValue();
    });
    cls.AddMethod(
        "Exchange",
        [](TCallContext&, TScriptObject& o, std::span<TValue> a) {
            auto& list = Self(o);
            // Item bounds-checks both indexes before either item is touched.
            std::swap(list.Item(a[0].AsInteger()), list.Item(a[1].AsInteger()));
            return TValue();
        },
        2, 2);
    cls.AddProperty("Count", [](TScriptObject& o) { return TValue(static_cast<std::int64_t>(Self(o).Items.size())); });
    cls.AddIndexedProperty(
        "Strings", [](TScriptObject& o, std::span<TValue> i) { return TValue(Self(o).At(i[0].AsInteger())); },
        [](TScriptObject& o, std::span<TValue> i, const TValue& v) { Self(o).At(i[0].AsInteger()) = v.AsString(); },
        true);
    cls.AddIndexedProperty(
        "Objects", [](TScriptObject& o, std::span<TValue> i) { return Self(o).Item(i[0].AsInteger()).Object; },
        [](TScriptObject& o, std::span<TValue> i, const TValue& v) { Self(o).Item(i[0].AsInteger()).Object = v; });
    // The name part is the text before the first '=': "key=val=x" gives "key", and an item without
    // '=' gives an empty name.
    cls.AddIndexedProperty("Names", [](TScriptObject& o, std::span<TValue> i) {
        const std::string& s = Self(o).At(i[0].AsInteger());
        auto eq = s.find('=');
        return TValue(eq == std::string::npos ? std::string() : s.substr(0, eq));
    });
    cls.AddIndexedProperty(
        "Values",
        [](TScriptObject& o, std::span<TValue> i) {
            // Reads the text after the first item that starts with name= ignoring case, else
            // returns empty. For example, Values['KEY'] on "key=1" gives "1".
            std::string name = i[0].AsString() + "=";
            for (const auto& item : Self(o).Items)
                if (item.Text.size() >= name.size() && SameText(item.Text.substr(0, name.size()), name))
                    return TValue(item.Text.substr(name.size()));
            return TValue(std::string());
        },
        [](TScriptObject& o, std::span<TValue> i, const TValue& v) {
            // Edits the first matching item. An empty value deletes it, and any other value
            // rewrites it with the caller's spelling of the name, so Values['A'] := '2' turns
            // "a=1" into "A=2". With no match, a non-empty value is added through Add and an empty
            // one does nothing.
            auto& list = Self(o);
            std::string name = i[0].AsString() + "=";
            for (std::size_t k = 0; k < list.Items.size(); ++k) {
                std::string& text = list.Items[k].Text;
                if (text.size() >= name.size() && SameText(text.substr(0, name.size()), name)) {
                    if (v.AsString().empty())
                        list.Items.erase(list.Items.begin() + static_cast<std::ptrdiff_t>(k));
                    else
                        text = name + v.AsString();
                    return;
                }
            }
            if (!v.AsString().empty())
                list.Add(name + v.AsString());
        });
    cls.AddProperty(
        "Text",
        [](TScriptObject& o) {
            // Each item is followed by CR LF, so ["a","b"] gives "a\r\nb\r\n" and an empty list
            // gives an empty string.
            std::string text;
            for (const auto& item : Self(o).Items)
                text.append(item.Text).append("\r\n");
            return TValue(std::move(text));
        },
        [](TScriptObject& o, const TValue& v) {
            auto& list = Self(o);
            list.Items.clear();
            // Lines from SplitLines go through Add, so a sorted list sorts them as they come in.
            for (auto& line : SplitLines(v.AsString()))
                list.Add(line);
        });
    cls.AddProperty(
        "CommaText", [](TScriptObject& o) { return TValue(Self(o).DelimitedText(',', false)); },
        [](TScriptObject& o, const TValue& v) {
            auto& list = Self(o);
            // CommaText always parses in non-strict mode. StrictDelimiter is saved and put back so
            // the object's own setting survives the call.
            bool strict = list.StrictDelimiter;
            list.StrictDelimiter = false;
            list.SetDelimitedText(v.AsString(), ',');
            list.StrictDelimiter = strict;
        });
    cls.AddProperty(
        "DelimitedText",
        [](TScriptObject& o) { return TValue(Self(o).DelimitedText(Self(o).Delimiter, Self(o).StrictDelimiter)); },
        [](TScriptObject& o, const TValue& v) { Self(o).SetDelimitedText(v.AsString(), Self(o).Delimiter); });
    cls.AddProperty(
        "Delimiter", [](TScriptObject& o) { return TValue(std::string(1, Self(o).Delimiter)); },
        [](TScriptObject& o, const TValue& v) {
            // Only the first character is kept; an empty string resets the delimiter to ','.
            std::string s = v.AsString();
            Self(o).Delimiter = s.empty() ? ',' : s[0];
        });
    cls.AddProperty(
        "StrictDelimiter", [](TScriptObject& o) { return TValue(Self(o).StrictDelimiter); },
        [](TScriptObject& o, const TValue& v) { Self(o).StrictDelimiter = v.AsBoolean(); });
    cls.AddProperty(
        "Sorted", [](TScriptObject& o) { return TValue(Self(o).Sorted); },
        [](TScriptObject& o, const TValue& v) {
            auto& list = Self(o);
            // Turning Sorted on sorts the current items at once; turning it off keeps their
            // present order.
            list.Sorted = v.AsBoolean();
            if (list.Sorted)
                list.Sort();
        });
}

TScriptClass& TScriptScope::AddStringListClass(std::string_view ancestorName) {
    // Registers TStringList under the given ancestor and returns the new class.
    TScriptClass& cls = AddClass("TStringList", ancestorName);
    DefineStringListMembers(cls);
    return cls;
}

} // namespace vorax
