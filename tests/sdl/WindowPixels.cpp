/*
 * Copies a window's picture from the X server into a Bitmap. An empty Bitmap stands for no
 * picture: a build without X11, a window on another system or a failed query.
 */
#include "tests/sdl/WindowPixels.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>

#include <bit>
#include <cstdint>

namespace pobbin {

#if defined(POBBIN_TEST_X11) && defined(SDL_VIDEO_DRIVER_X11)
namespace {
// Moves the masked bits down to bit 0: mask 0xff00 and pixel 0x123456 give 0x3400 >> 8 = 0x34. A
// zero mask would shift by the type's full width, which is undefined.
std::uint8_t Channel(unsigned long pixel, unsigned long mask) {
    if (!mask) return 0;
    return static_cast<std::uint8_t>((pixel & mask) >> std::countr_zero(mask));
}
}  // namespace

Bitmap WindowPixels(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo needs this version filled in beforehand.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    Display* display = info.info.x11.display;
    // Drawing requests already sent on this connection are finished before the image is read;
    // False keeps queued events for SDL.
    XSync(display, False);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, info.info.x11.window, &attributes)) return {};
    XImage* image = XGetImage(display, info.info.x11.window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) return {};
    Bitmap out(attributes.width, attributes.height);
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x) {
            unsigned long p = XGetPixel(image, x, y);
            std::uint8_t* o = out.At(x, y);
            o[0] = Channel(p, image->red_mask);
            o[1] = Channel(p, image->green_mask);
            o[2] = Channel(p, image->blue_mask);
            o[3] = 255;
        }
    XDestroyImage(image);
    return out;
}
#else
Bitmap WindowPixels(SDL_Window*) { return {}; }
#endif

}  // namespace pobbin
