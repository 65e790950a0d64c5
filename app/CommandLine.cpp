#include "app/CommandLine.hpp"

#include <charconv>

namespace pobbin {

namespace {
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}
}  // namespace

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* option) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = std::string(option) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--mobile") {
            cl.mobile = true;
        } else if (a == "--frames") {
            const std::string* v = value("--frames");
            long n = 0;
            if (!v || !ParseNumber(*v, n) || n < 0) {
                if (error.empty()) error = "--frames takes a whole number of frames";
                return std::nullopt;
            }
            cl.frames = n;
        } else if (a == "--seed") {
            const std::string* v = value("--seed");
            unsigned n = 0;
            if (!v || !ParseNumber(*v, n)) {
                if (error.empty()) error = "--seed takes a whole number";
                return std::nullopt;
            }
            cl.seed = n;
        } else if (a == "--seconds") {
            const std::string* v = value("--seconds");
            float s = 0;
            if (!v || !ParseNumber(*v, s) || s < 0) {
                if (error.empty()) error = "--seconds takes a number of seconds";
                return std::nullopt;
            }
            cl.seconds = s;
        } else if (a == "--press") {
            const std::string* v = value("--press");
            if (!v) return std::nullopt;
            cl.presses = ScriptedPresses::Parse(*v, error);
            if (!cl.presses) return std::nullopt;
        } else if (a == "--data-dir" || a == "--screenshot" || a == "--stage") {
            const std::string* v = value(a.c_str());
            if (!v) return std::nullopt;
            if (a == "--data-dir") cl.dataDir = *v;
            if (a == "--screenshot") cl.screenshot = *v;
            if (a == "--stage") cl.stage = *v;
        } else if (a == "--scene") {
            const std::string* v = value("--scene");
            if (!v) return std::nullopt;
            cl.scene = *v;
        } else if (a.rfind("--", 0) == 0) {
            cl.rest.push_back(a);
        } else {
            cl.positional.push_back(a);
        }
    }
    return cl;
}

}  // namespace pobbin
