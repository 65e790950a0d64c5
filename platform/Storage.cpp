/*
 * Finds the data folder and reads, writes and tidies files through POSIX calls, turning failures
 * into return values and log lines. A write goes to a temporary named after the target and this
 * process's pid, is flushed, then renamed into place. That pid ties writing to tidying: the
 * cleanup functions parse it back out of a name and delete the entry once no such process exists.
 * The naming and the parsing must therefore change together. The only state kept between calls is
 * the folder override.
 */
#include "platform/Storage.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "platform/Log.hpp"

namespace pobbin {

namespace fs = std::filesystem;

namespace {
// The static lives inside the function, so it is built on first use and works even for calls made
// during static initialisation.
std::optional<fs::path>& Override() {
    static std::optional<fs::path> folder;
    return folder;
}

// A variable that is set but empty counts as unset and falls through to the next choice. With none
// usable, the folder is pobbin-data under the working directory.
fs::path FromEnvironment() {
    if (const char* d = std::getenv("POBBIN_DATA_DIR"); d && *d) return fs::path(d);
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "pobbin";
    if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local" / "share" / "pobbin";
    return fs::current_path() / "pobbin-data";
}

// write may take fewer bytes than asked: if it takes 4 of 10, p moves on by 4 and the loop offers
// the other 6. On false, errno still holds the cause for the caller.
bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Flushes the directory entry itself, without which a finished rename could be lost in a power
// cut. Failure is ignored because the new file is already in place by then.
void SyncFolder(const fs::path& folder) {
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}
}  // namespace

fs::path Storage::DataFolder() { return Override() ? *Override() : FromEnvironment(); }
void Storage::SetDataFolder(const fs::path& folder) { Override() = folder; }
void Storage::ResetDataFolder() { Override().reset(); }

bool Storage::WriteAtomic(const fs::path& path, std::string_view bytes) {
    std::error_code error;
    return WriteAtomic(path, bytes, error);
}

bool Storage::WriteAtomic(const fs::path& path, std::string_view bytes, std::error_code& error, MissingFolders folders) {
    error.clear();
    std::error_code ec;
    fs::path folder = path.parent_path();
    // A failure here is not reported at once: the open below then fails too and supplies the
    // error.
    if (!folder.empty() && folders == MissingFolders::Make) fs::create_directories(folder, ec);
    if (!folder.empty() && folders == MissingFolders::Refuse && !fs::is_directory(folder, ec)) {
        error = std::make_error_code(std::errc::no_such_file_or_directory);
        Log::Error("storage", "cannot write " + path.string() + ": the folder " + folder.string() + " does not exist");
        return false;
    }
    // Beside the target, so the rename stays within one file system, where it replaces the old
    // file in one step. Process 4242 writes save.json through save.json.tmp.4242, so two processes
    // never share a temporary.
    fs::path tmp = path;
    tmp += ".tmp." + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error.assign(errno, std::generic_category());
        Log::Error("storage", "cannot write " + path.string() + ": " + error.message());
        return false;
    }
    // The bytes must be on disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (!ok) error.assign(errno, std::generic_category());
    const bool closed = ::close(fd) == 0;
    // A close error is recorded only if nothing failed earlier, so the first cause is the one
    // reported.
    if (ok && !closed) error.assign(errno, std::generic_category());
    ok = ok && closed;
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        error.assign(errno, std::generic_category());
        ok = false;
    }
    if (!ok) {
        Log::Error("storage", "cannot write " + path.string() + ": " + error.message());
        ::unlink(tmp.c_str());
        return false;
    }
    SyncFolder(folder.empty() ? fs::path(".") : folder);
    return true;
}

std::string Storage::WriteFaultText(const std::error_code& error) {
    // Compares raw errno values, which is what WriteAtomic stores in the error.
    switch (error.value()) {
        case ENOSPC: return "the disk is full";
        case EDQUOT: return "the disk quota is used up";
        case EROFS: return "the disk is read-only";
        case EACCES:
        case EPERM: return "the data folder cannot be written";
        default: return error.message();
    }
}

namespace {
Storage::FileRead Refused(Storage::FileRead::Fault fault, std::string reason) {
    Storage::FileRead r;
    r.fault = fault;
    r.reason = std::move(reason);
    return r;
}

// Rounds up to whole units of 2^20 bytes: 1 byte gives "1 MB", and 64 << 20 gives exactly "64 MB".
std::string MegaBytes(std::size_t bytes) { return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MB"; }

// Reads to the end, or one byte past the cap (which refuses the file).
bool ReadUpTo(int fd, std::size_t maxBytes, std::string& out) {
    char buf[1 << 16];
    // The test is <= so that a file of exactly maxBytes gets one more read, which finds its end; a
    // longer one leaves with out above the cap.
    while (out.size() <= maxBytes) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    return true;
}
}  // namespace

Storage::FileRead Storage::Read(const fs::path& path, std::size_t maxBytes) {
    using Fault = FileRead::Fault;
    // Not blocking: opening a pipe for reading would otherwise wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Copied at once, since later library calls may overwrite errno.
        int e = errno;
        // ENOTDIR means a parent in the path is not a folder, so the file cannot exist either.
        if (e == ENOENT || e == ENOTDIR) return Refused(Fault::Missing, "the file is missing");
        if (e == EACCES || e == EPERM) return Refused(Fault::NoAccess, "the file cannot be opened (" + std::string(std::strerror(e)) + ")");
        return Refused(Fault::Failed, "the file cannot be opened (" + std::string(std::strerror(e)) + ")");
    }
    struct stat st {};
    FileRead r;
    // Checks run on the open descriptor, not the path, so they describe the very file that is
    // read. The type comes before the size, as st_size bounds the content only for regular files.
    if (::fstat(fd, &st) != 0) {
        r = Refused(Fault::Failed, "the file cannot be read (" + std::string(std::strerror(errno)) + ")");
    } else if (!S_ISREG(st.st_mode)) {
        r = Refused(Fault::NotAFile, S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "it is not a regular file");
    } else if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        r = Refused(Fault::TooLarge, "the file is larger than " + MegaBytes(maxBytes));
    } else {
        std::string bytes;
        if (!ReadUpTo(fd, maxBytes, bytes))
            r = Refused(Fault::Failed, "the file cannot be read (" + std::string(std::strerror(errno)) + ")");
        else if (bytes.size() > maxBytes)  // it grew while being read
            r = Refused(Fault::TooLarge, "the file is larger than " + MegaBytes(maxBytes));
        else
            r.bytes = std::move(bytes);
    }
    ::close(fd);
    return r;
}

std::optional<std::string> Storage::ReadAll(const fs::path& path, std::size_t maxBytes) {
    // An empty file yields an empty string, not nullopt; the fault and reason are dropped.
    return Read(path, maxBytes).bytes;
}

namespace {
// The pid a name carries after `prefix` (digits up to the end or up to a '-'), or 0.
pid_t OwnerOf(const std::string& name, const std::string& prefix, char end) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
    const std::string rest = name.substr(prefix.size());
    const std::string digits = rest.substr(0, rest.find(end));
    // Nine digits at most keep the number within a 32-bit pid_t and stol from throwing. The 0
    // returned for other names is never treated as a gone process.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    return static_cast<pid_t>(std::stol(digits));
}

// Gone, and not this process: a live owner (another instance of the game) is still using its file.
bool IsGone(pid_t pid) { return pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH; }

// "<name>.tmp.<pid>" of a process that is gone.
bool IsStaleTemporary(const std::string& fileName) {
    // The last ".tmp." counts, and something must stand before it. In "save.json.tmp.4242" it is
    // at 9, so the prefix is the first 14 characters and 4242 remains.
    const std::size_t tmp = fileName.rfind(".tmp.");
    if (tmp == std::string::npos || tmp == 0) return false;
    // No file name contains '\0', so everything after the prefix must be digits.
    return IsGone(OwnerOf(fileName, fileName.substr(0, tmp + 5), '\0'));
}

int RemoveWhere(const fs::path& folder, const std::function<bool(const fs::directory_entry&)>& stale) {
    std::error_code ec;
    int removed = 0;
    // The error_code forms keep a missing or unreadable folder from throwing; the loop just ends.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!stale(*it)) continue;
        std::error_code removeError;
        // remove_all also takes a folder's contents, so the predicate alone decides what is lost.
        if (fs::remove_all(it->path(), removeError) > 0) ++removed;
    }
    return removed;
}
}  // namespace

int Storage::RemoveStaleTemporaries(const fs::path& path) {
    const std::string prefix = path.filename().string() + ".tmp.";
    const int removed = RemoveWhere(path.parent_path(), [&](const fs::directory_entry& e) {
        const std::string name = e.path().filename().string();
        // The prefix limits the sweep to this one target; temporaries of its neighbours stay.
        return name.rfind(prefix, 0) == 0 && IsStaleTemporary(name);
    });
    if (removed > 0) Log::Info("storage", "removed " + std::to_string(removed) + " unfinished write(s) of " + path.string());
    return removed;
}

int Storage::RemoveStaleTemporariesIn(const fs::path& folder) {
    auto staleFile = [](const fs::directory_entry& e) {
        std::error_code ec;
        return e.is_regular_file(ec) && IsStaleTemporary(e.path().filename().string());
    };
    int removed = RemoveWhere(folder, staleFile);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        // Goes one level down only, and skips linked folders so the sweep does not follow them
        // elsewhere.
        if (it->is_directory(typeError) && !it->is_symlink(typeError)) removed += RemoveWhere(it->path(), staleFile);
    }
    if (removed > 0) Log::Info("storage", "removed " + std::to_string(removed) + " unfinished write(s) in " + folder.string());
    return removed;
}

int Storage::RemoveStaleFolders(const fs::path& parent, const std::string& prefix) {
    return RemoveWhere(parent, [&](const fs::directory_entry& e) {
        std::error_code ec;
        // With prefix "test-", the name "test-4242-aB3xYz" gives 4242, the digits up to the '-'.
        return e.is_directory(ec) && !e.is_symlink(ec) && IsGone(OwnerOf(e.path().filename().string(), prefix, '-'));
    });
}

fs::path Storage::MakeOwnFolder(const fs::path& parent, const std::string& prefix) {
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and pattern then
    // holds the real path. The '-' after the pid is where RemoveStaleFolders stops reading digits.
    std::string pattern = (parent / (prefix + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

}  // namespace pobbin
