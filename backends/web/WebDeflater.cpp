/*
 * Compresses and inflates through the browser's streams without blocking a frame. A Begin call
 * copies the input to the page and starts a promise that gathers the output chunks; Take polls it
 * and hands over the joined bytes. An inflated stream must come to exactly the size given at its
 * start.
 */
#include "backends/web/WebDeflater.hpp"

#include <emscripten/emscripten.h>

namespace pobbin {

namespace {

// Reads the stream through; an inflated one that gives more than `most` bytes is called off there,
// so a small code that would inflate to gigabytes never does.
EM_JS(int, pobbin_deflate, (const char* data, int size, int inflate, int most), {
    var bytes = HEAPU8.slice(data, data + size);
    function run() {
        // Rejected rather than thrown, so follow still gets a promise and the failure arrives
        // through Take.
        if (typeof CompressionStream === "undefined") return Promise.reject(new Error("this browser has no compression streams"));
        var stream = new Blob([bytes]).stream().pipeThrough(inflate ? new DecompressionStream("deflate") : new CompressionStream("deflate"));
        var reader = stream.getReader();
        var parts = [];
        var total = 0;
        function next() {
            return reader.read().then(function(r) {
                if (r.done) {
                    var out = new Uint8Array(total);
                    var at = 0;
                    for (var i = 0; i < parts.length; i++) out.set(parts[i], at), at += parts[i].length;
                    return out;
                }
                total += r.value.length;
                // With 100 bytes claimed, chunks of 64 and 64 make total 128 and the promise
                // fails. Deflating has no such limit, so its 0 for most is not looked at.
                if (inflate && total > most) {
                    reader.cancel();
                    throw new Error("the stream gives more than it claims");
                }
                parts.push(r.value);
                return next();
            });
        }
        return next();
    }
    return Module.pobbinPromises.follow(run());
});

}  // namespace

void WebDeflater::BeginDeflate(const std::string& bytes) {
    inflating_ = false;
    // The page slices the bytes out of the heap before this call returns, so the caller's string
    // need not outlive it.
    pending_.emplace(pobbin_deflate(bytes.data(), static_cast<int>(bytes.size()), 0, 0));
}

void WebDeflater::BeginInflate(const std::string& stream, std::size_t size) {
    inflating_ = true;
    size_ = size;
    pending_.emplace(pobbin_deflate(stream.data(), static_cast<int>(stream.size()), 1, static_cast<int>(size)));
}

std::optional<IDeflater::Answer> WebDeflater::Take() {
    if (!pending_) return std::nullopt;
    auto settled = pending_->Take();
    if (!settled) return std::nullopt;
    pending_.reset();
    // Too long a stream was stopped on the page; this catches one that ends short.
    if (!settled->ok || (inflating_ && settled->bytes.size() != size_)) return Answer{};
    return Answer{true, std::move(settled->bytes)};
}

}  // namespace pobbin
