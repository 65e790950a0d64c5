// The desktop's glyphs: SDL_ttf with the game's font (the cache is in TextRenderer.cpp).
#include "backends/sdl/TextRenderer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string_view>
#include <tuple>

#ifdef POBBIN_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include "platform/Log.hpp"

namespace pobbin {

namespace {
#ifdef POBBIN_HAVE_FONTCONFIG
// The file fontconfig picks for `pattern` ("Comfortaa:bold"), if its family is `family`: the
// system's own choice, honouring the player's font configuration. Empty when there is none.
std::string MatchFont(const char* pattern, const char* family, bool anyFamily) {
    if (!FcInit()) return {};
    std::unique_ptr<FcPattern, void (*)(FcPattern*)> wanted(FcNameParse(reinterpret_cast<const FcChar8*>(pattern)), FcPatternDestroy);
    if (!wanted) return {};
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, void (*)(FcPattern*)> match(FcFontMatch(nullptr, wanted.get(), &result), FcPatternDestroy);
    if (!match || result != FcResultMatch) return {};
    FcChar8* file = nullptr;
    FcChar8* found = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return {};
    // fontconfig always answers with something; only the family asked for counts, unless any will do.
    if (!anyFamily && (FcPatternGetString(match.get(), FC_FAMILY, 0, &found) != FcResultMatch ||
                       std::string_view(reinterpret_cast<const char*>(found)) != family))
        return {};
    return reinterpret_cast<const char*>(file);
}
#endif

// Returns the first file named exactly wanted under either root. With orAny, the first .ttf met on
// the way is kept as second choice, and is returned only after both roots have been searched for
// the wanted name.
std::string SearchFolders(std::string_view wanted, bool orAny) {
    std::error_code ec;
    std::string any;
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        for (std::filesystem::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
            const auto name = it->path().filename().string();
            if (name == wanted) return it->path().string();
            if (orAny && any.empty() && it->path().extension() == ".ttf") any = it->path().string();
        }
        // An error, such as a root that does not exist, ends the walk of that root only; clearing
        // it lets the next root be tried.
        ec.clear();
    }
    return any;
}
}  // namespace

// The game's rounded type first, then DejaVu Sans where it is missing, as fontconfig finds them;
// without fontconfig (or where it finds neither) a search of the usual font folders, any font
// before none at all.
std::string TextRenderer::FindFontFile() {
    std::error_code ec;
#ifdef POBBIN_HAVE_FONTCONFIG
    for (const auto& [pattern, family, any] : {std::tuple{"Comfortaa:bold", "Comfortaa", false}, std::tuple{"DejaVu Sans", "DejaVu Sans", true}}) {
        std::string path = MatchFont(pattern, family, any);
        if (!path.empty() && std::filesystem::is_regular_file(path, ec)) return path;
    }
#endif
    std::string rounded = SearchFolders("Comfortaa-Bold.ttf", false);
    if (!rounded.empty()) return rounded;
    return SearchFolders("DejaVuSans.ttf", true);
}

// Needs the GL context still current for the textures. Fonts are closed before TTF_Quit, which
// shuts down the library they belong to.
TextRenderer::~TextRenderer() {
    DropTextures();
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    if (ttfStarted_) TTF_Quit();
}

bool TextRenderer::Initialise() {
    if (TTF_Init() != 0) {
        Log::Error("render", std::string("SDL_ttf does not start: ") + TTF_GetError() + "; text is not drawn");
        return false;
    }
    // Set before the font search, so the destructor balances TTF_Init even when no font turns up.
    // In that case fontPath_ stays empty, ready() is false and Get returns before reaching Font.
    ttfStarted_ = true;
    fontPath_ = FindFontFile();
    if (fontPath_.empty()) {
        Log::Error("render", "no TrueType font found (looked for Comfortaa Bold, DejaVu Sans and any .ttf under /usr/share/fonts and /usr/local/share/fonts); text is not drawn");
        return false;
    }
    return true;
}

_TTF_Font* TextRenderer::Font(int pixelSize) {
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    if (!font) Log::Error("render", "font " + fontPath_ + " does not open: " + TTF_GetError());
    // A failed open is stored as null too, so a bad size is tried and logged once rather than at
    // each new text.
    fonts_.emplace(pixelSize, font);
    return font;
}

Bitmap TextRenderer::Rasterise(std::string_view text, int pixelSize) {
    TTF_Font* font = Font(pixelSize);
    if (!font) return {};
    // A string_view need not end in a zero byte, which SDL_ttf requires, hence the copy.
    std::string owned(text);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, owned.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return {};
    // RGBA32 means the bytes lie in memory as R, G, B, A on any byte order, which is what
    // TextureCache::Upload passes to GL.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return {};
    Bitmap picture(rgba->w, rgba->h);
    // Surface rows may be padded, so rows are copied one by one: a picture 10 pixels wide takes 40
    // bytes per row, while the source advances by pitch.
    const auto row = static_cast<std::size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch, row, picture.At(0, y));
    SDL_FreeSurface(rgba);
    return picture;
}

}  // namespace pobbin
