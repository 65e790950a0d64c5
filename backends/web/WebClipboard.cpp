/*
 * Turns the browser's asynchronous clipboard calls into requests the game polls. Beginning a read
 * or write starts a promise on the page and keeps its number in pending_; Take answers once that
 * promise has settled and then empties the slot. writing_ remembers which kind was begun last, as
 * the two answers differ.
 */
#include "backends/web/WebClipboard.hpp"

#include <emscripten/emscripten.h>

#include <algorithm>

namespace pobbin {

namespace {

EM_JS(int, pobbin_clipboard_read, (int most), {
    var c = navigator.clipboard;
    var p = c && c.readText ? c.readText().then(function(t) {
        // Length counts UTF-16 units, yet the result is UTF-8: "é" counts as one and gives two
        // bytes.
        if (t.length > most) throw new Error("the clipboard holds far more than any stage code");
        return new TextEncoder().encode(t);
    }) : Promise.reject(new Error("this browser lets the page read no clipboard"));
    return Module.pobbinPromises.follow(p);
});

EM_JS(int, pobbin_clipboard_write, (const char* text), {
    var s = UTF8ToString(text);
    var c = navigator.clipboard;
    var p = c && c.writeText ? c.writeText(s).then(function() { return new Uint8Array(0); })
                             : Promise.reject(new Error("this browser lets the page write no clipboard"));
    return Module.pobbinPromises.follow(p);
});

}  // namespace

void WebClipboard::BeginRead(std::size_t maxChars) {
    writing_ = false;
    // Capped at 1 << 30 so the cast to int cannot overflow.
    pending_.emplace(pobbin_clipboard_read(static_cast<int>(std::min<std::size_t>(maxChars, 1u << 30))));
}

void WebClipboard::BeginWrite(const std::string& text) {
    writing_ = true;
    pending_.emplace(pobbin_clipboard_write(text.c_str()));
}

std::optional<IClipboard::Answer> WebClipboard::Take() {
    if (!pending_) return std::nullopt;
    auto settled = pending_->Take();
    if (!settled) return std::nullopt;
    pending_.reset();
    // After a failure the bytes hold the reason's text, not clipboard content.
    if (!settled->ok) return Answer{false, "", TextMessage::AsWritten(settled->bytes)};
    return writing_ ? Answer{true, "", Translatable("on the clipboard")} : Answer{true, std::move(settled->bytes), ""};
}

}  // namespace pobbin
