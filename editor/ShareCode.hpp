#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/TextMessage.hpp"
#include "stages/StageDescription.hpp"

namespace pobbin {

// A stage as a short text a player can paste anywhere: "PB1-" then, in the URL-safe base 64
// alphabet (A-Z a-z 0-9 - _, no padding), the stage file's length and CRC-32 (4 bytes each, little
// endian) and the file compressed as a zlib stream. The "1" is the code's version. Reading a code
// trusts nothing in it: its size is capped before anything is inflated, the checksum must match,
// and the stage must be one the stage format accepts.
class ShareCode {
public:
    static constexpr const char* PREFIX = "PB";
    static constexpr int VERSION = 1;
    // A stage file is at most 1 MB; no code may claim more than that.
    static constexpr std::size_t MAX_STAGE_BYTES = 1u << 20;
    // Longer than any 1 MB stage compresses to: a longer paste is not a code.
    static constexpr std::size_t MAX_CODE_CHARS = 2u << 20;

    // The code of a stage file's text (empty when the text is larger than a stage may be).
    static std::string Encode(std::string_view stageText);

    struct Decoded {
        std::string text;          // the stage file, byte for byte as it was shared
        StageDescription stage;    // and as the format reads it
    };
    // The stage a code holds, or nothing and why, in words for the player.
    static std::optional<Decoded> Decode(std::string_view code, std::string& error);

    // The same in steps, for a build whose compression answers later (a browser's): a code is made
    // of a stage's text and its zlib stream, and read by opening it, inflating its stream into the
    // size it claims, and finishing with the checks.
    static std::string Assemble(std::string_view stageText, std::string_view zlibStream);
    struct Sealed {
        std::size_t size = 0;  // the stage file's length, checked against the cap
        std::uint32_t crc = 0;
        std::string stream;    // zlib
    };
    // Why a code is refused is a message, so the editor shows it in the player's language.
    static std::optional<Sealed> Open(std::string_view code, TextMessage& error);
    // `inflated` is nothing when the stream would not inflate into `sealed.size` bytes.
    static std::optional<Decoded> Finish(const Sealed& sealed, std::optional<std::string> inflated, TextMessage& error);

    // zlib's own compression, where the build has zlib (else nothing).
    static std::optional<std::string> Deflate(std::string_view text);
    static std::optional<std::string> Inflate(std::string_view stream, std::size_t size);
};

}  // namespace pobbin
