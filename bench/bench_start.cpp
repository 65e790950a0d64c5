// How soon the game shows something and answers after launch, watched from outside as a player
// would (start this under xvfb-run with Mesa's software renderer), beside another game on the same
// display when neverball is installed (scripts/setup-bench):
//   - first content: the first frame on screen that is a picture (the loader), not the screen as it
//     was before the launch nor one flat colour, found by reading rows of the screen back every 2 ms;
//   - the title shown: the game's log says the frame that first shows the title is out;
//   - the first key taken: Return is pressed every 5 ms from the launch on, through the X server's
//     test extension as a keyboard would, and the time is when the game says the title took it (the
//     stage selection shown), so it includes the wait for the next frame.
//   bench_start [--repeat N] [--timeout S]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchTiming.hpp"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// Rows of the screen, every 16th, read back as they are now.
struct ScreenRows {
    Display* display = nullptr;
    int width = 0, height = 0;

    std::vector<unsigned long> Read() const {
        std::vector<unsigned long> pixels;
        for (int y = 8; y < height; y += 16) {
            XImage* row = XGetImage(display, DefaultRootWindow(display), 0, y, static_cast<unsigned>(width), 1, AllPlanes, ZPixmap);
            if (!row) continue;
            for (int x = 0; x < width; ++x) pixels.push_back(XGetPixel(row, x, 0) & 0xFFFFFF);
            XDestroyImage(row);
        }
        return pixels;
    }
};

// A picture: a tenth of the rows changed since before the launch, and not all to one colour (a
// window cleared black or to its background is not content yet).
bool ShowsContent(const std::vector<unsigned long>& before, const std::vector<unsigned long>& now) {
    std::size_t changed = 0;
    std::optional<unsigned long> first;
    bool varied = false;
    for (std::size_t i = 0; i < std::min(before.size(), now.size()); ++i) {
        if (before[i] == now[i]) continue;
        ++changed;
        if (!first) first = now[i];
        else if (now[i] != *first) varied = true;
    }
    return varied && changed * 10 >= now.size();
}

// The X server's test extension, found at run time: its library is there wherever a desktop is,
// its headers need not be.
using FakeKey = int (*)(Display*, unsigned int, int, unsigned long);
FakeKey FindFakeKey() {
    void* library = ::dlopen("libXtst.so.6", RTLD_NOW);
    return library ? reinterpret_cast<FakeKey>(::dlsym(library, "XTestFakeKeyEvent")) : nullptr;
}

struct Launched {
    pid_t pid = -1;
    int log = -1;  // the child's standard error, read without waiting
};

Launched Launch(const std::string& program, const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 2);
        ::close(fds[0]);
        ::close(fds[1]);
        for (const std::string& e : environment) ::putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execvp(program.c_str(), argv.data());
        std::_Exit(127);
    }
    ::close(fds[1]);
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    return {pid, fds[0]};
}

void Stop(const Launched& child) {
    if (child.pid > 0) {
        ::kill(child.pid, SIGTERM);
        int status = 0;
        ::waitpid(child.pid, &status, 0);
    }
    if (child.log >= 0) ::close(child.log);
}

struct Timings {
    double content = -1, title = -1, key = -1;  // milliseconds from the launch; -1: not seen
};

// Watches one launch until what is asked for is seen or the time is up.
Timings Watch(const ScreenRows& screen, const std::string& program, const std::vector<std::string>& arguments,
              const std::vector<std::string>& environment, FakeKey fakeKey, bool game, double timeoutMs) {
    const std::vector<unsigned long> before = screen.Read();
    const KeyCode enter = XKeysymToKeycode(screen.display, XK_Return);
    Timings t;
    std::string pending;
    const auto launched = Clock::now();
    Launched child = Launch(program, arguments, environment);
    double lastPress = -10;
    while (MsSince(launched) < timeoutMs) {
        if (t.content < 0 && ShowsContent(before, screen.Read())) t.content = MsSince(launched);
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(child.log, buffer, sizeof buffer)) > 0) pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            const std::string line = pending.substr(0, end);
            if (t.title < 0 && line.find("menu: the title is on screen") != std::string::npos) t.title = MsSince(launched);
            if (t.key < 0 && line.find("menu: page 1 shown") != std::string::npos) t.key = MsSince(launched);
        }
        const bool done = t.content >= 0 && (!game || (t.title >= 0 && (t.key >= 0 || !fakeKey)));
        if (done) break;
        if (game && fakeKey && t.key < 0 && MsSince(launched) - lastPress >= 5) {
            fakeKey(screen.display, enter, True, 0);
            fakeKey(screen.display, enter, False, 0);
            XFlush(screen.display);
            lastPress = MsSince(launched);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    Stop(child);
    return t;
}

std::string Median(std::vector<double> values) {
    if (values.empty() || std::any_of(values.begin(), values.end(), [](double v) { return v < 0; })) return "not seen in every run";
    char out[120];
    std::snprintf(out, sizeof out, "median %.0f ms (from %.0f to %.0f)", pobbin::bench::Percentile(values, 0.5),
                  *std::min_element(values.begin(), values.end()), *std::max_element(values.begin(), values.end()));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    int repeat = 5;
    double timeoutMs = 8000;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--repeat") repeat = std::max(1, std::atoi(argv[i + 1]));
        if (a == "--timeout") timeoutMs = std::atof(argv[i + 1]) * 1000;
    }
    ScreenRows screen;
    screen.display = XOpenDisplay(nullptr);
    if (!screen.display) {
        std::fprintf(stderr, "bench_start: no display (run it under xvfb-run)\n");
        return 1;
    }
    screen.width = DisplayWidth(screen.display, DefaultScreen(screen.display));
    screen.height = DisplayHeight(screen.display, DefaultScreen(screen.display));
    const FakeKey fakeKey = FindFakeKey();

    const fs::path game = fs::read_symlink("/proc/self/exe").parent_path() / "pobbin";
    std::error_code ec;
    const fs::path data = fs::temp_directory_path(ec) / ("pobbin-bench-start-" + std::to_string(::getpid()));
    std::vector<double> content, title, key;
    for (int r = 0; r < repeat; ++r) {
        fs::remove_all(data, ec);
        fs::create_directories(data, ec);  // a fresh save: the first launch of a new player
        const Timings t = Watch(screen, game.string(), {"--window", "1280x720", "--data-dir", data.string()}, {"POBBIN_LOG=info"},
                                fakeKey, true, timeoutMs);
        content.push_back(t.content);
        title.push_back(t.title);
        key.push_back(t.key);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the display settles between runs
    }
    fs::remove_all(data, ec);
    std::printf("start of pobbin in a 1280 x 720 window on a %d x %d screen, %d runs, from the launch:\n", screen.width,
                screen.height, repeat);
    std::printf("  first content on screen (the loader)   %s\n", Median(content).c_str());
    std::printf("  the title's first frame out            %s\n", Median(title).c_str());
    if (fakeKey)
        std::printf("  the first key taken (Return every 5 ms) %s\n", Median(key).c_str());
    else
        std::printf("  the first key taken: not measured (libXtst.so.6, the X test extension, is not installed)\n");

    const char* other = "/usr/games/neverball";
    if (::access(other, X_OK) != 0) {
        std::printf("  no comparison: neverball is not installed (scripts/setup-bench installs it)\n");
        return 0;
    }
    // Its own settings in a home of its own, so a player's are neither read nor written: windowed at
    // the same size.
    const fs::path home = fs::temp_directory_path(ec) / ("pobbin-bench-start-home-" + std::to_string(::getpid()));
    fs::create_directories(home / ".neverball", ec);
    std::ofstream(home / ".neverball" / "neverballrc") << "fullscreen 0\nwidth 1280\nheight 720\n";
    std::vector<double> theirs;
    for (int r = 0; r < repeat; ++r) {
        theirs.push_back(Watch(screen, other, {}, {"HOME=" + home.string()}, nullptr, false, timeoutMs).content);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    fs::remove_all(home, ec);
    std::printf("  neverball's first content on screen    %s\n", Median(theirs).c_str());
    std::vector<double> ours = content, others = theirs;
    if (!std::any_of(ours.begin(), ours.end(), [](double v) { return v < 0; }) &&
        !std::any_of(others.begin(), others.end(), [](double v) { return v < 0; }))
        std::printf("  first content, ours against neverball's: %.2fx\n",
                    pobbin::bench::Percentile(ours, 0.5) / pobbin::bench::Percentile(others, 0.5));
    return 0;
}
