#pragma once
#include <string>
#include <string_view>

namespace pobbin {

class ProgressData;

// The progress record as JSON text: compact, keys in field order, enumerations by number.
class ProgressJson {
public:
    static std::string Write(const ProgressData& progress);
    static void WriteInto(const ProgressData& progress, std::string& out);
    // Sets each field whose key is present; unknown keys are skipped and absent ones keep the value
    // `into` already holds. A value of the wrong kind fails the whole text; `into` then holds part of
    // it, so pass a scratch record.
    static bool Read(std::string_view text, ProgressData& into, std::string& error);
    // True when the text carries the key every record has; used to refuse texts that merely parse.
    static bool HasStageList(std::string_view text);
};

}  // namespace pobbin
