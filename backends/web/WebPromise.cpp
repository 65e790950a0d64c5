/*
 * Lets C++ poll JavaScript promises by number. Ready must have made the table on Module before a
 * page call uses follow, which files a promise under a new number. Its entry is null until it
 * settles; Take then copies the bytes out and deletes the entry, so a result can be taken once.
 */
#include "backends/web/WebPromise.hpp"

#include <emscripten/emscripten.h>

namespace pobbin {

namespace {

// The table lives on the page's Module; every result is a Uint8Array, a failure's the reason's text.
EM_JS(void, pobbin_promises_ready, (), {
    if (Module.pobbinPromises) return;
    Module.pobbinPromises = {
        next: 1,
        table: {},
        follow: function(promise) {
            var id = this.next++;
            // Held in a local because this would not be the same object inside the callbacks.
            var table = this.table;
            table[id] = null;
            promise.then(function(bytes) { table[id] = {ok: true, bytes: bytes}; },
                         function(e) { table[id] = {ok: false, bytes: new TextEncoder().encode(String((e && e.message) || e))}; });
            return id;
        }
    };
});

// -1 pending, 1 settled well, 2 failed, 0 no such promise.
EM_JS(int, pobbin_promise_state, (int id), {
    var p = Module.pobbinPromises.table[id];
    return p === undefined ? 0 : p === null ? -1 : p.ok ? 1 : 2;
});

EM_JS(int, pobbin_promise_size, (int id), { return Module.pobbinPromises.table[id].bytes.length; });

EM_JS(void, pobbin_promise_take, (int id, char* out), {
    HEAPU8.set(Module.pobbinPromises.table[id].bytes, out);
    delete Module.pobbinPromises.table[id];
});

}  // namespace

void WebPromise::Ready() { pobbin_promises_ready(); }

std::optional<WebPromise::Settled> WebPromise::Take() {
    const int state = pobbin_promise_state(id_);
    if (state < 0) return std::nullopt;
    // Also the answer to a second Take after the first has removed the entry.
    if (state == 0) return Settled{false, "the page lost the request"};
    // The size has to be asked before the take, which deletes the entry and writes into a buffer
    // that must already be large enough.
    std::string bytes(static_cast<std::size_t>(pobbin_promise_size(id_)), '\0');
    pobbin_promise_take(id_, bytes.data());
    return Settled{state == 1, std::move(bytes)};
}

}  // namespace pobbin
