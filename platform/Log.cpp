/*
 * Keeps log entries in memory for later searching and echoes the more serious ones to stderr.
 * Write stores each entry first and only then decides on the echo, so a silenced message can still
 * be found by Count or Contains. One static state, created on first use, holds the entries, the
 * echo settings and a mutex.
 */
#include "platform/Log.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace pobbin {

namespace {
constexpr std::size_t MAX_KEPT = 20000;

struct LogState {
    // The sound's files are read on a thread of their own at start-up, and may have a word to say.
    std::mutex lock;
    std::vector<LogEntry> entries;
    LogLevel echoLevel = LogLevel::Warning;
    bool echo = true;
    LogState() {
        // "info" lowers the echo level and "off" silences the echo; another value, or none, leaves
        // warnings and errors echoed.
        const char* env = std::getenv("POBBIN_LOG");
        if (env && std::strcmp(env, "info") == 0) echoLevel = LogLevel::Info;
        if (env && std::strcmp(env, "off") == 0) echo = false;
    }
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view category, std::string_view message) {
    LogState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    // At 20000 entries the oldest 10000 go at once, so the costly shift of the vector happens
    // rarely rather than on every write.
    if (s.entries.size() >= MAX_KEPT) s.entries.erase(s.entries.begin(), s.entries.begin() + MAX_KEPT / 2);
    s.entries.push_back({level, std::string(category), std::string(message)});
    if (s.echo && level >= s.echoLevel) {
        // A string_view need not end in a null character, so the lengths are passed along.
        std::fprintf(stderr, "[%s] %.*s: %.*s\n", LevelName(level), static_cast<int>(category.size()), category.data(),
                     static_cast<int>(message.size()), message.data());
    }
}

const std::vector<LogEntry>& Log::Entries() { return State().entries; }

bool Log::Contains(std::string_view text) { return Count(text) > 0; }

// Counts entries, not occurrences: a message holding the text twice adds one. Categories are not
// searched, and dropped entries no longer count.
int Log::Count(std::string_view text) {
    LogState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    int n = 0;
    for (const LogEntry& e : s.entries)
        if (e.message.find(text) != std::string::npos) ++n;
    return n;
}

void Log::Clear() {
    LogState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    s.entries.clear();
}
void Log::SetEchoLevel(LogLevel level) { State().echoLevel = level; }
void Log::SetEcho(bool on) { State().echo = on; }

}  // namespace pobbin
