/*
 * Splits a subcommand's argument vector in one left-to-right pass into positional arguments and
 * the options named by the caller. Each option occurrence is stored in order as a name/value pair.
 * Has, Value, Values, Number and Require all read back from that list, so repeats and "last value
 * wins" follow from the order of the command line. Each problem found during parsing or reading is
 * raised as TUsageError.
 */
#include "cli/cli_args.h"

#include <algorithm>
#include <charconv>

namespace vorax::cli {

namespace {

bool Listed(std::initializer_list<std::string_view> list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

} // namespace

TCliArgs::TCliArgs(const std::vector<std::string>& args, std::initializer_list<std::string_view> valueFlags,
                   std::initializer_list<std::string_view> switches) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Anything not starting with "--" is positional, including single-dash words such as "-x";
        // a bare "--" is kept as a positional itself, and later arguments are still parsed as
        // options.
        if (!a.starts_with("--") || a == "--") {
            Positional.push_back(a);
            continue;
        }
        const auto eq = a.find('=');
        std::string name = a.substr(0, eq);
        // A switch matches only without "=": "--json=1" falls through, and unless "--json" is also
        // a value flag it becomes an unknown-option error. Switches are stored with an empty
        // value.
        if (Listed(switches, name) && eq == std::string::npos) {
            FGiven.emplace_back(name, "");
        } else if (Listed(valueFlags, name)) {
            if (eq != std::string::npos)
                FGiven.emplace_back(name, a.substr(eq + 1));
            else if (i + 1 < args.size())
                FGiven.emplace_back(name, args[++i]);
            else
                throw TUsageError(name + " needs a value");
        } else {
            throw TUsageError("unknown option '" + a + "'");
        }
    }
}

bool TCliArgs::Has(std::string_view flag) const {
    return std::any_of(FGiven.begin(), FGiven.end(), [&](const auto& g) { return g.first == flag; });
}

std::string TCliArgs::Value(std::string_view flag) const {
    std::vector<std::string> all = Values(flag);
    // With "--table a --table b", Values is {"a", "b"} and Value returns "b".
    return all.empty() ? std::string() : all.back();
}

std::vector<std::string> TCliArgs::Values(std::string_view flag) const {
    std::vector<std::string> out;
    for (const auto& [name, value] : FGiven)
        if (name == flag)
            out.push_back(value);
    return out;
}

long long TCliArgs::Number(std::string_view flag, long long max) const {
    const std::string text = Value(flag);
    long long value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars must consume the whole text, so "", "12x" and " 5" are rejected; "-3" parses but
    // fails value < 0, and with max 100, "150" fails the upper bound; an overflowing number sets
    // error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 || value > max)
        throw TUsageError(std::string(flag) + " takes a whole number from 0 to " + std::to_string(max) + ", not '" +
                          text + "'");
    return value;
}

void TCliArgs::Require(std::initializer_list<std::string_view> flags) const {
    for (std::string_view flag : flags)
        if (!Has(flag) || Value(flag).empty())
            throw TUsageError(std::string(flag) + " is required");
}

} // namespace vorax::cli
