#include "backends/sdl/Gl.hpp"

#include <cstdio>
#include <string>

#include "platform/Log.hpp"

namespace pobbin {

namespace {
int g_errors = 0;
}

bool GlCheck(const char* where) {
    bool clean = true;
    // A lost context can report the same error forever; stop after a handful.
    for (int i = 0; i < 8; ++i) {
        GLenum e = glGetError();
        if (e == GL_NO_ERROR) break;
        clean = false;
        ++g_errors;
        char code[16];
        std::snprintf(code, sizeof code, "0x%04X", e);
        Log::Error("render", std::string("OpenGL error ") + code + " at " + where);
    }
    return clean;
}

int GlErrorCount() { return g_errors; }
void GlResetErrorCount() { g_errors = 0; }

}  // namespace pobbin
