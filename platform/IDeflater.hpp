#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace pobbin {

// Compression to and from a zlib stream (RFC 1950), for builds that compress in different ways: a
// browser's own streams answer on a later frame, so a request is begun and its answer taken later;
// one request at a time.
class IDeflater {
public:
    struct Answer {
        bool ok = false;
        std::string bytes;
    };
    virtual ~IDeflater() = default;
    virtual void BeginDeflate(const std::string& bytes) = 0;
    // Refused (not ok) when the stream is damaged or gives more than `size` bytes.
    virtual void BeginInflate(const std::string& stream, std::size_t size) = 0;
    virtual std::optional<Answer> Take() = 0;
};

}  // namespace pobbin
