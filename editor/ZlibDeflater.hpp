#pragma once
#include "platform/IDeflater.hpp"

namespace pobbin {

// zlib's compression, answered at once; in a build without zlib every request is refused.
class ZlibDeflater : public IDeflater {
public:
    void BeginDeflate(const std::string& bytes) override;
    void BeginInflate(const std::string& stream, std::size_t size) override;
    std::optional<Answer> Take() override;

private:
    std::optional<Answer> answer_;
};

}  // namespace pobbin
