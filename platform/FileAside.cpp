/*
 * Loads a kept file and, when its contents cannot be used, moves it out of the way under a fresh
 * name. LoadKeptFile reads through Storage and hands the bytes to the caller's parse. A refusal
 * leads to SetFileAside, which renames the file to a name FreeAsidePath found unused.
 */
#include "platform/FileAside.hpp"

#include <string>

#include "platform/Log.hpp"
#include "platform/Storage.hpp"
#include "platform/UtcTime.hpp"

namespace pobbin {

namespace fs = std::filesystem;

fs::path FreeAsidePath(const fs::path& path) {
    fs::path base = path;
    base += ".unreadable-" + UtcTime::Format(UtcTime::Now(), "%Y%m%d-%H%M%S");
    fs::path candidate = base;
    std::error_code ec;
    // The count starts at 2, so a second file set aside within the same second ends in -2 and a
    // third in -3. An error from exists reads as false and ends the search.
    for (int n = 2; fs::exists(candidate, ec); ++n) {
        candidate = base;
        candidate += "-" + std::to_string(n);
    }
    return candidate;
}

fs::path SetFileAside(const fs::path& path, std::error_code& ec) {
    fs::path aside = FreeAsidePath(path);
    fs::rename(path, aside, ec);
    return ec ? fs::path() : aside;
}

KeptFileLoad LoadKeptFile(const fs::path& file, std::size_t maxBytes, const char* category, const KeptFileWords& words,
                          const std::function<bool(const std::string& bytes, std::string& fault)>& parse) {
    using Fault = Storage::FileRead::Fault;
    Storage::FileRead read = Storage::Read(file, maxBytes);
    if (read.fault == Fault::Missing) return KeptFileLoad::Missing;
    if (read.fault == Fault::NoAccess || read.fault == Fault::Failed) {
        Log::Error(category, words.what + " " + file.string() + ": " + read.reason + "; it is left as it is and " + words.whileHeld);
        return KeptFileLoad::Held;
    }
    // With no bytes the reader's reason is the fault; otherwise it starts empty for parse to fill.
    std::string fault = read.bytes ? "" : read.reason;
    if (read.bytes && parse(*read.bytes, fault)) return KeptFileLoad::Read;
    std::error_code ec;
    fs::path aside = SetFileAside(file, ec);
    Log::Error(category, words.what + " " + file.string() + " cannot be read (" + fault + "); " +
                             (aside.empty() ? "it could not be moved aside (" + ec.message() + ")" : "it was kept as " + aside.string()) +
                             " and " + words.afterAside);
    return KeptFileLoad::SetAside;
}

}  // namespace pobbin
