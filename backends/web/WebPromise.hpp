#pragma once
#include <optional>
#include <string>

namespace pobbin {

// A promise of the page, followed from the game: a page call begins it and hands back its number,
// the game looks at it every frame and takes its bytes once it has settled.
class WebPromise {
public:
    struct Settled {
        bool ok = false;
        std::string bytes;  // what it gave, or why it failed
    };
    // Sets up the page's table of promises (once a page; again is harmless).
    static void Ready();
    explicit WebPromise(int id) : id_(id) {}
    // Nothing while it is pending; once settled, how (and it leaves the page's table).
    std::optional<Settled> Take();

private:
    int id_;
};

}  // namespace pobbin
