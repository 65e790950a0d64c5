#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pobbin {

// GNU's ways of writing an option, brought to the one form the option loops read: `--name=value`
// becomes the two words `--name value`. Words after a lone `--` are passed on untouched (they are
// another program's). An option this does not know is left as written, so the loop that reads it
// names it whole in its error.
struct LongOptions {
    std::vector<std::string> valued;    // options that take a value: `--as`, `--data-dir`
    std::vector<std::string> switches;  // options that take none: `--json`

    // Read off a usage text: an option followed by a word in capitals takes a value
    // (`--as W-S`, `--data-dir DIR`); any other is a switch.
    static LongOptions FromUsage(std::string_view usage);
    void Add(const LongOptions& other);

    // False with error set for a switch given a value (`--json=yes`).
    std::optional<std::vector<std::string>> Expand(const std::vector<std::string>& args, std::string& error) const;

    bool TakesValue(std::string_view name) const;
    bool IsSwitch(std::string_view name) const;
};

}  // namespace pobbin
