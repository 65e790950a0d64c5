/*
 * Does the compression inside each Begin call and holds the result in one slot, which a second
 * Begin overwrites.
 */
#include "editor/ZlibDeflater.hpp"

#include <utility>

#include "editor/ShareCode.hpp"

namespace pobbin {

namespace {
IDeflater::Answer From(std::optional<std::string> bytes) {
    return bytes ? IDeflater::Answer{true, std::move(*bytes)} : IDeflater::Answer{};
}
}  // namespace

void ZlibDeflater::BeginDeflate(const std::string& bytes) { answer_ = From(ShareCode::Deflate(bytes)); }

void ZlibDeflater::BeginInflate(const std::string& stream, std::size_t size) { answer_ = From(ShareCode::Inflate(stream, size)); }

// Empties the slot, so an answer is handed out once.
std::optional<IDeflater::Answer> ZlibDeflater::Take() { return std::exchange(answer_, std::nullopt); }

}  // namespace pobbin
