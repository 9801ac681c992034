#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorax::cli {

// A mistake in the command line: the command prints it with a pointer to its help and exits 64.
class TUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A command's arguments split into positional ones, flags with a value (`--name V` or
// `--name=V`, repeatable) and switches. Anything else starting with "--" is a usage error.
class TCliArgs {
public:
    TCliArgs(const std::vector<std::string>& args, std::initializer_list<std::string_view> valueFlags,
             std::initializer_list<std::string_view> switches = {});

    std::vector<std::string> Positional;

    bool Has(std::string_view flag) const;
    // The last value given to the flag, empty when it was not given.
    std::string Value(std::string_view flag) const;
    std::vector<std::string> Values(std::string_view flag) const;
    // The flag's value read as a whole number from 0 to `max`; a usage error naming the flag otherwise.
    long long Number(std::string_view flag, long long max) const;
    // Usage error unless every flag in `flags` was given.
    void Require(std::initializer_list<std::string_view> flags) const;

private:
    std::vector<std::pair<std::string, std::string>> FGiven;
};

} // namespace vorax::cli
