#pragma once
// The window the window benches measure in.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "backends/headless/Harness.hpp"
#include "backends/sdl/SdlBackend.hpp"

namespace pobbin::bench {

// Unpaced, so a frame measures itself and not the display's rhythm; without sound.
inline SdlBackendOptions UnpacedWindow() {
    SdlBackendOptions options;
    options.fixedStep = true;
    options.vsync = false;
    options.audio = false;
    return options;
}

// Opens the window for the harness's engine; without one there is nothing to measure, and the bench
// says why and ends.
inline std::unique_ptr<SdlBackend> OpenWindow(Harness& harness, const char* bench, const SdlBackendOptions& options = UnpacedWindow()) {
    std::string error;
    std::unique_ptr<SdlBackend> backend = SdlBackend::Create(options, error);
    if (!backend) {
        std::fprintf(stderr, "%s: %s\n", bench, error.c_str());
        std::exit(1);
    }
    harness.engine().SetBackend(backend.get());
    return backend;
}

}  // namespace pobbin::bench
