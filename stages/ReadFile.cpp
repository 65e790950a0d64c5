#include "stages/ReadFile.hpp"

#include <fstream>
#include <system_error>

namespace pobbin::Parser {

std::optional<std::string> ReadFile::ReadBytes(std::string& error) const {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = path.string() + ": there is no such file";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = path.string() + ": is not a regular file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + ": cannot be opened";
        return std::nullopt;
    }
    // Read one byte past the cap, so a file that grew after the check is refused too.
    std::string bytes(MAX_BYTES + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) {
        error = path.string() + ": cannot be read";
        return std::nullopt;
    }
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > MAX_BYTES) {
        error = path.string() + ": is larger than " + std::to_string(MAX_BYTES / 1024) + " KiB; a stage sheet is much smaller";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace pobbin::Parser
