#pragma once
#include <string>
#include <string_view>

namespace pobbin {

// The save file's container: a binary serialisation stream whose root object is one string.
// Written as exactly three records: the stream header, the string, the end of the stream.
class SaveFileFormat {
public:
    static std::string Encode(std::string_view text);
    static void EncodeInto(std::string_view text, std::string& out);
    // Accepts any such stream whose root object is a string (library records before it are skipped).
    // On success `text` views the string inside `bytes`.
    static bool Decode(std::string_view bytes, std::string_view& text, std::string& error);
};

}  // namespace pobbin
