#pragma once
#include "backends/web/WebPromise.hpp"
#include "platform/IDeflater.hpp"

namespace pobbin {

// The browser's own compression streams ("deflate" is a zlib stream, as the desktop's zlib writes
// and reads): the browser build carries no zlib. They answer on a later frame.
class WebDeflater : public IDeflater {
public:
    WebDeflater() { WebPromise::Ready(); }
    void BeginDeflate(const std::string& bytes) override;
    void BeginInflate(const std::string& stream, std::size_t size) override;
    std::optional<Answer> Take() override;

private:
    std::optional<WebPromise> pending_;
    std::size_t size_ = 0;  // what an inflated stream must come to
    bool inflating_ = false;
};

}  // namespace pobbin
