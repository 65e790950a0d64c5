#pragma once
#include "backends/web/WebPromise.hpp"
#include "platform/IClipboard.hpp"

namespace pobbin {

// The browser's clipboard (navigator.clipboard): the page may be asked the player's leave, so the
// answer comes on a later frame. Needs a secure page (https or localhost).
class WebClipboard : public IClipboard {
public:
    WebClipboard() { WebPromise::Ready(); }
    void BeginRead(std::size_t maxChars) override;
    void BeginWrite(const std::string& text) override;
    std::optional<Answer> Take() override;

private:
    std::optional<WebPromise> pending_;
    bool writing_ = false;
};

}  // namespace pobbin
