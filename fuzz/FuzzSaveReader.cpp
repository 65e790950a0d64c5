// Feeds arbitrary bytes to the save file reader. Whatever the bytes, reading must neither crash nor
// leak; a record that was read must save and read back to the same text; and the record's JSON reader
// must accept exactly the texts that nlohmann accepts.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "progress/JsonScanner.hpp"
#include "progress/ProgressData.hpp"
#include "progress/ProgressJson.hpp"
#include "progress/SaveFileFormat.hpp"

namespace {

struct Ignore {
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(std::int64_t) { return true; }
    bool number_unsigned(std::uint64_t) { return true; }
    bool number_float(double, const std::string&) { return true; }
    bool string(std::string&) { return true; }
    bool start_object(std::size_t) { return true; }
    bool start_array(std::size_t) { return true; }
    bool key(std::string&) { return true; }
    bool end_object() { return true; }
    bool end_array() { return true; }
};

void ReadRecordText(std::string_view text) {
    pobbin::ProgressData record(nullptr);
    std::string error;
    if (!pobbin::ProgressJson::Read(text, record, error)) return;
    const std::string written = pobbin::ProgressJson::Write(record);
    const std::string file = pobbin::SaveFileFormat::Encode(written);
    std::string_view back;
    pobbin::ProgressData again(nullptr);
    if (!pobbin::SaveFileFormat::Decode(file, back, error) || !pobbin::ProgressJson::Read(back, again, error)) std::abort();
    if (pobbin::ProgressJson::Write(again) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string_view text;
    std::string error;
    if (pobbin::SaveFileFormat::Decode(bytes, text, error)) ReadRecordText(text);
    ReadRecordText(bytes);

    // nlohmann takes a NUL byte for the end of the text; ours refuses it, so those inputs differ on purpose.
    if (bytes.find('\0') != std::string_view::npos) return 0;
    Ignore ignore;
    const bool ours = pobbin::JsonScanner::Scan(bytes, ignore, error);
    if (ours != nlohmann::json::accept(bytes)) std::abort();
    return 0;
}
