/*
 * Packs a stage's text into a code that can be pasted, and unpacks it again. A code is a versioned
 * prefix followed by base64 of an eight-byte header (text length, then CRC-32 of the text) and the
 * zlib stream. Encoding runs Deflate, then Assemble. Decoding runs Open, then inflation, then
 * Finish, which checks length and checksum before it parses the stage. Inflation is a step between
 * the two halves, so a caller with its own inflater can put it there.
 */
#include "editor/ShareCode.hpp"

#include <array>
#include <cstdint>

#include "editor/StageRefusal.hpp"
#include "platform/render/PngEncoder.hpp"
#include "stages/StageFile.hpp"

#if POBBIN_HAVE_ZLIB
#include <zlib.h>
#endif

namespace pobbin {

namespace {

// The order here must match SixBits, which maps each character back to its index; there is no '='
// because codes carry no padding.
constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::size_t HEADER_BYTES = 8;

std::string Prefix() { return std::string(ShareCode::PREFIX) + std::to_string(ShareCode::VERSION) + "-"; }

// Writes the low byte first whatever the machine's own byte order, so codes travel between
// platforms: 258 becomes 2, 1, 0, 0.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::uint32_t GetU32(std::string_view in, std::size_t at) {
    std::uint32_t v = 0;
    // Without the step through unsigned char, a byte of 0x80 or more could be sign-extended and
    // overwrite the higher bytes.
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return v;
}

std::string ToBase64(std::string_view bytes) {
    std::string out;
    std::uint32_t bits = 0;
    int count = 0;
    for (unsigned char b : bytes) {
        bits = (bits << 8) | b;
        count += 8;
        while (count >= 6) out += ALPHABET[(bits >> (count -= 6)) & 63];
    }
    // One or two bytes left at the end are filled with zero bits: a lone 0xFF gives 63 and then 3
    // << 4 = 48, so "_w".
    if (count > 0) out += ALPHABET[(bits << (6 - count)) & 63];
    return out;
}

int SixBits(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

std::optional<std::string> FromBase64(std::string_view text, TextMessage& error) {
    std::string out;
    std::uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        const int v = SixBits(c);
        if (v < 0) {
            error = Translatable("the code holds a character no code has");
            return std::nullopt;
        }
        bits = (bits << 6) | static_cast<std::uint32_t>(v);
        count += 6;
        if (count >= 8) out.push_back(static_cast<char>((bits >> (count -= 8)) & 0xFF));
    }
    // Fewer than eight bits still waiting cannot make a byte; they are the encoder's filler and
    // are dropped.
    return out;
}

// Pasted text often brings line breaks and spaces with it; a code never holds any.
std::string WithoutSpaces(std::string_view code) {
    std::string out;
    for (char c : code)
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') out += c;
    return out;
}

}  // namespace

std::optional<std::string> ShareCode::Deflate(std::string_view text) {
#if POBBIN_HAVE_ZLIB
    // compressBound gives the worst-case length; compress2 then overwrites size with the real one,
    // which the resize below trims to.
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string z(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(z.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
                  static_cast<uLong>(text.size()), 9) != Z_OK)
        return std::nullopt;
    z.resize(size);
    return z;
#else
    (void)text;
    return std::nullopt;
#endif
}

// Inflates into exactly `size` bytes: a stream that would give more, or less, is refused.
std::optional<std::string> ShareCode::Inflate(std::string_view z, std::size_t size) {
#if POBBIN_HAVE_ZLIB
    std::string text(size, '\0');
    uLongf got = static_cast<uLongf>(size);
    // uncompress fails when the output outgrows the buffer but returns Z_OK for a shorter one,
    // hence the comparison of got with size.
    if (uncompress(reinterpret_cast<Bytef*>(text.data()), &got, reinterpret_cast<const Bytef*>(z.data()),
                   static_cast<uLong>(z.size())) != Z_OK || got != size)
        return std::nullopt;
    return text;
#else
    (void)z;
    (void)size;
    return std::nullopt;
#endif
}

std::string ShareCode::Encode(std::string_view stageText) {
    auto z = Deflate(stageText);
    return z ? Assemble(stageText, *z) : "";
}

std::string ShareCode::Assemble(std::string_view stageText, std::string_view zlibStream) {
    // The same limit as in Open, so no code is made that decoding would refuse; an empty string
    // means failure.
    if (stageText.size() > MAX_STAGE_BYTES) return "";
    std::string payload;
    PutU32(payload, static_cast<std::uint32_t>(stageText.size()));
    PutU32(payload, PngEncoder::Crc32(stageText));
    payload += zlibStream;
    return Prefix() + ToBase64(payload);
}

std::optional<ShareCode::Decoded> ShareCode::Decode(std::string_view pasted, std::string& error) {
    TextMessage why;
    auto sealed = Open(pasted, why);
#if !POBBIN_HAVE_ZLIB
    // Dropping sealed keeps this message: Finish would otherwise see no text and call the code
    // damaged.
    if (sealed) why = "this build of the game cannot open stage codes", sealed.reset();
#endif
    auto decoded = sealed ? Finish(*sealed, Inflate(sealed->stream, sealed->size), why) : std::nullopt;
    if (!decoded) error = why.Render(nullptr);
    return decoded;
}

std::optional<ShareCode::Sealed> ShareCode::Open(std::string_view pasted, TextMessage& error) {
    if (pasted.size() > MAX_CODE_CHARS) {
        error = Translatable("this is far longer than any stage code");
        return std::nullopt;
    }
    const std::string code = WithoutSpaces(pasted);
    const std::string prefix = Prefix();
    // Two checks tell unrelated text from a code with another version number, which passes this
    // one and fails the next.
    if (code.rfind(PREFIX, 0) != 0) {
        error = TextMessage("this is not a stage code (a code starts with {0})", {TextMessage::AsWritten(prefix)});
        return std::nullopt;
    }
    if (code.rfind(prefix, 0) != 0) {
        error = TextMessage("this code is of another version of the game (this one reads {0})", {TextMessage::AsWritten(prefix)});
        return std::nullopt;
    }
    auto payload = FromBase64(std::string_view(code).substr(prefix.size()), error);
    if (!payload) return std::nullopt;
    // A header with nothing after it is refused too, since there would be no stream to inflate.
    if (payload->size() <= HEADER_BYTES) {
        error = Translatable("the code is cut short");
        return std::nullopt;
    }
    const std::size_t size = GetU32(*payload, 0);
    // The length comes from the pasted text, so it is bounded before Inflate allocates that many
    // bytes.
    if (size > MAX_STAGE_BYTES) {
        error = TextMessage("the code claims a stage larger than a stage may be ({0} bytes)", {std::to_string(size)});
        return std::nullopt;
    }
    return Sealed{size, GetU32(*payload, 4), payload->substr(HEADER_BYTES)};
}

std::optional<ShareCode::Decoded> ShareCode::Finish(const Sealed& sealed, std::optional<std::string> text, TextMessage& error) {
    // An empty optional is how a failed inflation arrives here; the size is compared again because
    // the text need not come from Inflate.
    if (!text || text->size() != sealed.size) {
        error = Translatable("the code is cut short or damaged");
        return std::nullopt;
    }
    // Checked before parsing, so a mistyped code is reported as such and not as an unplayable
    // stage.
    if (PngEncoder::Crc32(*text) != sealed.crc) {
        error = Translatable("the code's checksum does not match: it was changed or mistyped");
        return std::nullopt;
    }
    std::string stageError;
    auto stage = StageFile::Parse(*text, "code", stageError);
    if (!stage) {
        error = TextMessage("the code holds a stage the game cannot play ({0})", {StageRefusal::Said(stageError)});
        return std::nullopt;
    }
    return Decoded{std::move(*text), std::move(*stage)};
}

}  // namespace pobbin
