/*
 * Wraps one string in a binary serialisation stream and gets it back out. Encoding writes a fixed
 * header, the string record and an end mark in one pass, with numbers lowest byte first and the
 * string's length in a variable number of bytes. Decoding walks the records with a bounds-checked
 * reader, skips library records and strings with other ids, and accepts the stream only when
 * exactly one string carries the root id named in the header. The first fault ends the walk and
 * becomes the error text.
 */
#include "progress/SaveFileFormat.hpp"

#include <cstdint>
#include <cstring>

namespace pobbin {

namespace {
constexpr std::uint8_t SERIALIZATION_HEADER = 0;
constexpr std::uint8_t BINARY_OBJECT_STRING = 6;
constexpr std::uint8_t MESSAGE_END = 11;
constexpr std::uint8_t BINARY_LIBRARY = 12;
constexpr std::int32_t ROOT_ID = 1;

// Written byte by byte, lowest first, so the result does not depend on the machine's byte order;
// going through unsigned turns -1 into FF FF FF FF.
void PutInt32(std::string& out, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    const char bytes[4] = {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
                           static_cast<char>((u >> 16) & 0xFF), static_cast<char>((u >> 24) & 0xFF)};
    out.append(bytes, 4);
}

// Seven bits go in each byte, lowest group first, with the top bit set while more follow: 300
// becomes AC 02. Length 0 still writes one byte, hence the do-while.
void PutLength(std::string& out, std::size_t length) {
    do {
        auto byte = static_cast<unsigned char>(length & 0x7F);
        length >>= 7;
        if (length != 0) byte |= 0x80;
        out.push_back(static_cast<char>(byte));
    } while (length != 0);
}

// Reads records front to back; every read checks what is left, so a truncated file is a fault.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool Byte(std::uint8_t& out) {
        if (pos_ >= bytes_.size()) return Fail("the file ends early");
        out = static_cast<std::uint8_t>(bytes_[pos_++]);
        return true;
    }
    bool Int32(std::int32_t& out) {
        // pos_ never passes the end, so this subtraction cannot wrap.
        if (bytes_.size() - pos_ < 4) return Fail("the file ends early");
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes_[pos_ + i])) << (8 * i);
        pos_ += 4;
        out = static_cast<std::int32_t>(u);
        return true;
    }
    bool String(std::string_view& out) {
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            std::uint8_t byte = 0;
            if (!Byte(byte)) return false;
            // A fifth byte may add only three bits (4 * 7 + 3 = 31), which keeps the length within
            // a signed 32-bit number. The limit also rules out a continuation bit, so the loop
            // ends here at the latest.
            if (i == 4 && byte > 0x07) return Fail("a string length is out of range");
            length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * i);
            if ((byte & 0x80) == 0) break;
        }
        if (bytes_.size() - pos_ < length) return Fail("the file ends early");
        out = bytes_.substr(pos_, length);
        pos_ += length;
        return true;
    }
    bool Fail(const char* fault) {
        if (error.empty()) error = fault;
        return false;
    }

    std::string error;

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};
}  // namespace

void SaveFileFormat::EncodeInto(std::string_view text, std::string& out) {
    out.clear();
    // 28 is the most the framing needs: 17 header bytes, 5 for the string's type and id, up to 5
    // for its length and 1 end mark.
    out.reserve(text.size() + 28);
    out.push_back(static_cast<char>(SERIALIZATION_HEADER));
    PutInt32(out, ROOT_ID);
    PutInt32(out, -1);  // header id
    PutInt32(out, 1);   // major version
    PutInt32(out, 0);   // minor version
    out.push_back(static_cast<char>(BINARY_OBJECT_STRING));
    PutInt32(out, ROOT_ID);
    PutLength(out, text.size());
    out.append(text);
    out.push_back(static_cast<char>(MESSAGE_END));
}

std::string SaveFileFormat::Encode(std::string_view text) {
    std::string out;
    EncodeInto(text, out);
    return out;
}

bool SaveFileFormat::Decode(std::string_view bytes, std::string_view& text, std::string& error) {
    Reader in(bytes);
    std::uint8_t type = 0;
    std::int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
    if (!in.Byte(type) || type != SERIALIZATION_HEADER) {
        error = in.error.empty() ? "not a save file (no stream header)" : in.error;
        return false;
    }
    if (!in.Int32(rootId) || !in.Int32(headerId) || !in.Int32(major) || !in.Int32(minor)) {
        error = in.error;
        return false;
    }
    if (major != 1 || minor != 0) {
        error = "unsupported stream version " + std::to_string(major) + "." + std::to_string(minor);
        return false;
    }
    bool found = false;
    for (;;) {
        if (!in.Byte(type)) break;
        if (type == MESSAGE_END) {
            if (!found) in.Fail("the root object is not a string");
            break;
        }
        std::int32_t id = 0;
        std::string_view value;
        if (type == BINARY_LIBRARY || type == BINARY_OBJECT_STRING) {
            if (!in.Int32(id) || !in.String(value)) break;
            if (type == BINARY_OBJECT_STRING && id == rootId) {
                if (found) {
                    in.Fail("the root object appears twice");
                    break;
                }
                found = true;
                // A view into the caller's bytes, usable only as long as they live; it can be set
                // even when a later record makes the call fail.
                text = value;
            }
            continue;
        }
        // Any other record would make the root something other than a lone string.
        in.Fail("the root object is not a string");
        break;
    }
    if (!in.error.empty()) {
        error = in.error;
        return false;
    }
    return true;
}

}  // namespace pobbin
