/*
 * Registers the string, conversion and variant helper routines. Most read their arguments through
 * AsString or AsInteger, so other values are turned into text or integers first. Delete, Insert
 * and SetLength write their results back through the argument their mask marks. Private helpers
 * handle the clamping for Copy, the replace loop for StringReplace, and ordinal extraction for
 * Ord, Succ and Pred. Large growth goes through ReserveScriptMemory first.
 */
#include "script/standard_library.h"

#include "base/text.h"
#include "script/number_text.h"
#include "script/run_watch.h"
#include "script/script_error.h"

#include <algorithm>
#include <charconv>

namespace vorax {

namespace {

using TArgs = std::span<TValue>;

void Fn(TScriptScope& scope, const char* name, int minArgs, int maxArgs, TPlainNative body, std::uint32_t varMask = 0) {
    scope.AddPlainFunction(name, body, minArgs, maxArgs, varMask);
}

// A one-character string gives its byte as unsigned, so characters above 127 stay positive, and
// booleans give 0 or 1. Longer or empty strings raise EConvertError.
std::int64_t Ordinal(const TValue& v) {
    if (v.Kind() == TValue::String) {
        if (v.Str().size() != 1)
            throw TScriptRuntimeError("Ordinal type required", "EConvertError");
        return static_cast<unsigned char>(v.Str()[0]);
    }
    if (v.Kind() == TValue::Boolean)
        return v.Bool() ? 1 : 0;
    return v.AsInteger();
}

// Copy(s, index, count) with Delphi's clamping: index below 1 counts from 1.
std::string CopyText(const std::string& s, std::int64_t index, std::int64_t count) {
    // In Copy('hello', 4, 10), count is cut to 5 - 4 + 1 = 2, giving "lo". An index past the end
    // or a count of zero or less gives an empty string.
    if (index < 1)
        index = 1;
    std::int64_t size = static_cast<std::int64_t>(s.size());
    if (index > size || count <= 0)
        return {};
    return s.substr(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(std::min(count, size - index + 1)));
}

// Flags must be an array of integers; a single flag value outside an array counts as no flags.
bool HasFlag(const TValue& flags, std::int64_t flag) {
    if (flags.Kind() != TValue::Array)
        return false;
    for (const auto& f : flags.Arr()->Items)
        if (f.Kind() == TValue::Integer && f.Int() == flag)
            return true;
    return false;
}

std::string Replace(const std::string& s, const std::string& from, const std::string& to, bool all, bool ignoreCase) {
    // An empty search string would match at every position without advancing, so the text is
    // returned unchanged.
    if (from.empty())
        return s;
    // Positions found in hay are used to copy from s, so the lowered copy must keep the same
    // length as s.
    std::string hay = ignoreCase ? LowerAscii(s) : s;
    std::string needle = ignoreCase ? LowerAscii(from) : from;
    std::string out;
    std::size_t pos = 0;
    for (;;) {
        std::size_t hit = hay.find(needle, pos);
        if (hit == std::string::npos)
            break;
        out.append(s, pos, hit - pos);
        out += to;
        pos = hit + needle.size();
        // Called once per match, between appends, so a long replace-all passes through the script
        // stop check.
        CheckScriptStop();
        // Without rfReplaceAll, only the first match is replaced.
        if (!all)
            break;
    }
    out.append(s, pos, std::string::npos);
    return out;
}

} // namespace

void RegisterStringRoutines(TScriptScope& scope) {
    scope.AddConst("rfReplaceAll", TValue(0));
    scope.AddConst("rfIgnoreCase", TValue(1));
    // Other kinds are measured by their text form, so Length(123) is 3.
    Fn(scope, "Length", 1, 1, [](TCallContext&, TArgs a) {
        if (a[0].Kind() == TValue::Array)
            return TValue(static_cast<std::int64_t>(a[0].Arr()->Items.size()));
        if (a[0].Kind() == TValue::String)
            return TValue(static_cast<std::int64_t>(a[0].Str().size()));
        return TValue(static_cast<std::int64_t>(a[0].AsString().size()));
    });
    Fn(scope, "Copy", 2, 3, [](TCallContext&, TArgs a) {
        // Without a count, everything from index to the end is taken.
        std::int64_t count = a.size() > 2 ? a[2].AsInteger() : INT32_MAX;
        if (a[0].Kind() == TValue::String)
            return TValue(CopyText(a[0].Str(), a[1].AsInteger(), count));
        return TValue(CopyText(a[0].AsString(), a[1].AsInteger(), count));
    });
    Fn(scope, "Pos", 2, 3, [](TCallContext&, TArgs a) {
        std::string sub = a[0].AsString(), s = a[1].AsString();
        std::int64_t from = a.size() > 2 ? a[2].AsInteger() : 1;
        // An empty needle or a start outside 1..length gives 0; results are 1-based.
        if (sub.empty() || from < 1 || from > static_cast<std::int64_t>(s.size()))
            return TValue(0);
        auto at = s.find(sub, static_cast<std::size_t>(from - 1));
        return TValue(at == std::string::npos ? std::int64_t{0} : static_cast<std::int64_t>(at) + 1);
    });
    Fn(
        scope, "Delete", 3, 3,
        [](TCallContext&, TArgs a) {
            std::string s = a[0].AsString();
            std::int64_t index = a[1].AsInteger(), count = a[2].AsInteger();
            // An out-of-range index or a non-positive count leaves the text unchanged, and erase
            // trims a count that runs past the end. Either way, the value is written back as a
            // string.
            if (index >= 1 && index <= static_cast<std::int64_t>(s.size()) && count > 0)
                s.erase(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(count));
            a[0] = TValue(std::move(s));
            return TValue();
        },
        1u);
    Fn(
        scope, "Insert", 3, 3,
        [](TCallContext&, TArgs a) {
            std::string s = a[1].AsString();
            // The index is clamped to 1..length+1, so Insert('x', 'ab', 99) gives "abx" and an
            // index of 0 inserts at the front.
            std::int64_t index = std::clamp<std::int64_t>(a[2].AsInteger(), 1, static_cast<std::int64_t>(s.size()) + 1);
            s.insert(static_cast<std::size_t>(index - 1), a[0].AsString());
            a[1] = TValue(std::move(s));
            return TValue();
        },
        2u);
    Fn(
        scope, "SetLength", 2, 2,
        [](TCallContext&, TArgs a) {
            std::int64_t n = a[1].AsInteger();
            // A negative length, or one over 100,000,000, raises ERangeError before anything is
            // reserved.
            if (n < 0 || n > 100'000'000)
                throw TScriptRuntimeError("Range check error", "ERangeError");
            // Arrays are resized in place through their shared data, so a[0] itself is not
            // reassigned.
            if (a[0].Kind() == TValue::Array) {
                ReserveScriptMemory(static_cast<std::uint64_t>(n), sizeof(TValue));
                auto& items = a[0].Arr()->Items;
                TValue fill;
                // ElementKind 0 is Variant, which leaves new slots Empty; typed arrays fill new
                // slots with 0 converted to their element kind.
                if (a[0].Arr()->ElementKind != 0)
                    fill = Coerce(TValue(0), static_cast<TTypeKind>(a[0].Arr()->ElementKind));
                items.resize(static_cast<std::size_t>(n), fill);
            } else {
                ReserveScriptMemory(static_cast<std::uint64_t>(n));
                std::string s = a[0].AsString();
                // Strings grow with spaces or are cut at the end.
                s.resize(static_cast<std::size_t>(n), ' ');
                a[0] = TValue(std::move(s));
            }
            return TValue();
        },
        1u);
    Fn(scope, "Trim", 1, 1, [](TCallContext&, TArgs a) { return TValue(Trim(a[0].AsString())); });
    Fn(scope, "TrimLeft", 1, 1, [](TCallContext&, TArgs a) { return TValue(TrimLeft(a[0].AsString())); });
    Fn(scope, "TrimRight", 1, 1, [](TCallContext&, TArgs a) { return TValue(TrimRight(a[0].AsString())); });
    // The Ansi names register the same bodies as the plain names.
    for (const char* name : {"UpperCase", "AnsiUpperCase"})
        Fn(scope, name, 1, 1, [](TCallContext&, TArgs a) { return TValue(UpperAscii(a[0].AsString())); });
    for (const char* name : {"LowerCase", "AnsiLowerCase"})
        Fn(scope, name, 1, 1, [](TCallContext&, TArgs a) { return TValue(LowerAscii(a[0].AsString())); });
    for (const char* name : {"SameText", "AnsiSameText"})
        Fn(scope, name, 2, 2,
           [](TCallContext&, TArgs a) { return TValue(SameText(a[0].AsString(), a[1].AsString())); });
    Fn(scope, "CompareStr", 2, 2, [](TCallContext&, TArgs a) {
        // Compares byte by byte and reduces the result to -1, 0 or 1.
        int c = a[0].AsString().compare(a[1].AsString());
        return TValue(c < 0 ? -1 : c > 0 ? 1 : 0);
    });
    Fn(scope, "CompareText", 2, 2, [](TCallContext&, TArgs a) {
        int c = LowerAscii(a[0].AsString()).compare(LowerAscii(a[1].AsString()));
        return TValue(c < 0 ? -1 : c > 0 ? 1 : 0);
    });
    Fn(scope, "StringReplace", 4, 4, [](TCallContext&, TArgs a) {
        // Flag 0 is rfReplaceAll and flag 1 is rfIgnoreCase, matching the constants registered
        // above.
        return TValue(Replace(a[0].AsString(), a[1].AsString(), a[2].AsString(), HasFlag(a[3], 0), HasFlag(a[3], 1)));
    });
    Fn(scope, "QuotedStr", 1, 1,
       [](TCallContext&, TArgs a) { return TValue("'" + ReplaceAll(a[0].AsString(), "'", "''") + "'"); });
    Fn(scope, "StringOfChar", 2, 2, [](TCallContext&, TArgs a) {
        std::string c = a[0].AsString();
        // The count is clamped to 0..100,000,000 rather than raising. Only the first character is
        // used, and an empty string repeats a space.
        std::int64_t n = std::clamp<std::int64_t>(a[1].AsInteger(), 0, 100'000'000);
        ReserveScriptMemory(static_cast<std::uint64_t>(n));
        return TValue(std::string(static_cast<std::size_t>(n), c.empty() ? ' ' : c[0]));
    });
    Fn(scope, "Chr", 1, 1,
       [](TCallContext&, TArgs a) { return TValue(std::string(1, static_cast<char>(a[0].AsInteger() & 0xFF))); });
    Fn(scope, "Ord", 1, 1, [](TCallContext&, TArgs a) { return TValue(Ordinal(a[0])); });
    // Succ and Pred return integers, not characters: Succ('a') gives 98.
    Fn(scope, "Succ", 1, 1, [](TCallContext&, TArgs a) { return TValue(Ordinal(a[0]) + 1); });
    Fn(scope, "Pred", 1, 1, [](TCallContext&, TArgs a) { return TValue(Ordinal(a[0]) - 1); });
    Fn(scope, "IntToStr", 1, 1, [](TCallContext&, TArgs a) {
        // 24 bytes hold any int64 in decimal, including the sign.
        char buffer[24];
        auto end = std::to_chars(buffer, buffer + sizeof buffer,
                                 a[0].Kind() == TValue::Integer ? a[0].Int() : a[0].AsInteger())
                       .ptr;
        return TValue(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
    });
    Fn(scope, "StrToInt", 1, 1, [](TCallContext&, TArgs a) {
        std::string s = a[0].AsString();
        auto v = ParseInteger(s);
        if (!v)
            throw TScriptRuntimeError("'" + s + "' is not a valid integer value", "EConvertError");
        return TValue(*v);
    });
    Fn(scope, "StrToIntDef", 2, 2, [](TCallContext&, TArgs a) {
        auto v = ParseInteger(a[0].AsString());
        return v ? TValue(*v) : TValue(a[1].AsInteger());
    });
    Fn(scope, "IntToHex", 1, 2, [](TCallContext&, TArgs a) {
        static const char kDigits[] = "0123456789ABCDEF";
        // Negative numbers print as their 64-bit two's complement, so -1 gives sixteen F digits.
        // The do-while makes 0 print as "0". The width pads with leading zeros but never
        // truncates: IntToHex(255, 4) gives "00FF".
        std::uint64_t v = static_cast<std::uint64_t>(a[0].AsInteger());
        std::int64_t width = a.size() > 1 ? std::clamp<std::int64_t>(a[1].AsInteger(), 0, 64) : 0;
        std::string s;
        do {
            s.insert(s.begin(), kDigits[v & 15]);
            v >>= 4;
        } while (v);
        if (static_cast<std::int64_t>(s.size()) < width)
            s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
        return TValue(s);
    });
    Fn(scope, "VarToStr", 1, 1, [](TCallContext&, TArgs a) {
        // Null becomes an empty string; other values, Empty included, go through AsString.
        return a[0].Kind() == TValue::Null ? TValue(std::string()) : TValue(a[0].AsString());
    });
    Fn(scope, "VarIsNull", 1, 1, [](TCallContext&, TArgs a) { return TValue(a[0].Kind() == TValue::Null); });
    Fn(scope, "VarIsEmpty", 1, 1, [](TCallContext&, TArgs a) { return TValue(a[0].Kind() == TValue::Empty); });
    Fn(scope, "Null", 0, 0, [](TCallContext&, TArgs) { return TValue(TNull{}); });
    Fn(scope, "Unassigned", 0, 0, [](TCallContext&, TArgs) { return TValue(); });
    Fn(scope, "Assigned", 1, 1, [](TCallContext&, TArgs a) {
        // A procedure value counts as assigned only while its state is still alive. Empty and Null
        // are unassigned, while every other value is assigned, including 0 and an empty string.
        switch (a[0].Kind()) {
        case TValue::Object:
            return TValue(a[0].Obj() != nullptr);
        case TValue::Procedure:
            return TValue(!a[0].Proc().State.expired());
        case TValue::Empty:
        case TValue::Null:
            return TValue(false);
        default:
            return TValue(true);
        }
    });
    Fn(scope, "BoolToStr", 1, 2, [](TCallContext&, TArgs a) {
        bool b = a[0].AsBoolean();
        // By default true prints as "-1" and false as "0"; a true second argument switches to the
        // words.
        if (a.size() > 1 && a[1].AsBoolean())
            return TValue(b ? "True" : "False");
        return TValue(b ? "-1" : "0");
    });
    Fn(scope, "Format", 2, 2, [](TCallContext&, TArgs a) {
        std::span<const TValue> args;
        // An array's items become the argument list; any other value is passed as the single
        // argument.
        if (a[1].Kind() == TValue::Array)
            args = a[1].Arr()->Items;
        else
            args = a.subspan(1, 1);
        return TValue(FormatText(a[0].AsString(), args));
    });
}

} // namespace vorax
