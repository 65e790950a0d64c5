#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace pobbin {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogEntry {
    LogLevel level;
    std::string category;
    std::string message;
};

// The diagnostic log. Every line is kept in memory (tests read them) and echoed to standard error
// from the echo level up. Game texts are written exactly as given; the category is kept apart.
class Log {
public:
    static void Write(LogLevel level, std::string_view category, std::string_view message);
    static void Info(std::string_view category, std::string_view message) { Write(LogLevel::Info, category, message); }
    static void Warning(std::string_view category, std::string_view message) {
        Write(LogLevel::Warning, category, message);
    }
    static void Error(std::string_view category, std::string_view message) { Write(LogLevel::Error, category, message); }

    static const std::vector<LogEntry>& Entries();
    // True when some kept line's message contains the text.
    static bool Contains(std::string_view text);
    static int Count(std::string_view text);
    static void Clear();
    static void SetEchoLevel(LogLevel level);
    static void SetEcho(bool on);
};

}  // namespace pobbin
