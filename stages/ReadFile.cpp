/*
 * Fetches a stage file's bytes through Storage, up to MAX_BYTES, for the readers derived from it,
 * and turns a failed read into an error that names the file.
 */
#include "stages/ReadFile.hpp"

#include "platform/Storage.hpp"

namespace pobbin::Parser {

std::optional<std::string> ReadFile::ReadBytes(std::string& error) const {
    Storage::FileRead read = Storage::Read(path, MAX_BYTES);
    if (read.bytes) return std::move(read.bytes);
    if (read.fault == Storage::FileRead::Fault::TooLarge)
        error = path.string() + ": the file is larger than " + std::to_string(MAX_BYTES / 1024) + " KiB; a stage sheet is much smaller";
    else
        error = path.string() + ": " + read.reason;
    return std::nullopt;
}

}  // namespace pobbin::Parser
