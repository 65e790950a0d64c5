/*
 * Attach checks that the window is on X11 and that the GLX extension list names the sub-buffer
 * copy, then keeps the display, window and function pointer. Present uses them, and does nothing
 * while the pointer is null.
 */
#include "backends/sdl/PartialPresenter.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

#include <string_view>

namespace pobbin {

namespace {

// Compares whole space-separated words, since a substring search would also accept a longer name
// containing this one.
bool HasExtension(const char* list, std::string_view name) {
    if (!list) return false;
    std::string_view rest(list);
    while (!rest.empty()) {
        std::size_t end = rest.find(' ');
        if (rest.substr(0, end) == name) return true;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return false;
}

}  // namespace

bool PartialPresenter::Attach(SDL_Window* window) {
    // Cleared first, so that a failed repeat of Attach leaves Present inactive.
    copy_ = nullptr;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL requires the version to be filled in before the query below.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    using QueryExtensions = const char* (*)(Display*, int);
    auto query = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    // Asking for an unknown GLX function still gives an address, so the extension list decides.
    if (!query || !HasExtension(query(info.info.x11.display, DefaultScreen(info.info.x11.display)), "GLX_MESA_copy_sub_buffer"))
        return false;
    display_ = info.info.x11.display;
    drawable_ = info.info.x11.window;
    copy_ = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
#else
    (void)window;
#endif
    return copy_ != nullptr;
}

void PartialPresenter::Present(int x, int y, int width, int height) const {
    if (copy_ && width > 0 && height > 0) copy_(display_, drawable_, x, y, width, height);
}

}  // namespace pobbin
