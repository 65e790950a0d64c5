/*
 * Prints a stage file as a share code: the file is read, parsed as a check and then encoded, and
 * the code goes to out only when every step succeeded.
 */
#include "app/ShareCommand.hpp"

#include <ostream>

#include "app/CommandArguments.hpp"
#include "editor/ShareCode.hpp"
#include "platform/Storage.hpp"
#include "stages/StageFile.hpp"

namespace pobbin {

namespace {
constexpr const char* USAGE = "usage: pobbin share FILE";
}

int RunShareCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string file, error;
    for (const std::string& a : args)
        if (!TakeFile(a, file, "one stage file at a time", error)) {
            err << "pobbin share: " << error << "\n" << USAGE << "\n";
            return 2;
        }
    if (file.empty()) {
        err << USAGE << "\n";
        return 2;
    }
    // The size limit is given to the read, so a failure here, with its reason, ends the command
    // before any parsing.
    const Storage::FileRead read = Storage::Read(file, ShareCode::MAX_STAGE_BYTES);
    if (!read.bytes) {
        err << file << ": " << read.reason << "\n";
        return 1;
    }
    // Only a stage the game can play is worth a code: the one who pastes it could do nothing with it.
    if (!StageFile::Parse(*read.bytes, file, error)) {
        err << error << "\n";
        return 2;
    }
    // Encodes the file's own bytes; the parsed stage was needed only for the check.
    const std::string code = ShareCode::Encode(*read.bytes);
    if (code.empty()) {
        err << "pobbin share: this build of the game cannot make stage codes\n";
        return 1;
    }
    out << code << "\n";
    return 0;
}

}  // namespace pobbin
