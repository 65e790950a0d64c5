/*
 * Writes a finished stage as lines of key and value and reads them back, refusing an unknown line
 * with its file and number. Text and Parse are two halves of one format, so a key added to one
 * must be added to the other. Write goes through Text and Load through Parse, with Storage doing
 * the file access.
 */
#include "stages/ReplayFile.hpp"

#include <cstdint>
#include <cstdio>
#include <sstream>

#include "platform/Excerpt.hpp"
#include "platform/Storage.hpp"

namespace pobbin {

std::string StageHash(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    // Read as unsigned, since a sign-extended byte above 0x7F would flip the upper bits of h as
    // well.
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    // Sixteen digits and the terminator; the zero padding matters because Parse accepts a hash of
    // exactly 16 characters.
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

std::string ReplayFile::Text() const {
    return "// A finished stage of Pobbin: `pobbin replay` plays it again.\nstage " + stage + "\nhash " + hash + "\nas " +
           std::to_string(place.world) + "-" + std::to_string(place.stage) + "\nmoves " + moves + "\n";
}

std::optional<ReplayFile> ReplayFile::Parse(std::string_view text, const std::string& fileName, std::string& error) {
    ReplayFile r;
    bool haveStage = false, haveHash = false, haveMoves = false;
    std::istringstream in{std::string(text)};
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        // getline removes only the line feed, so a file with CRLF ends would leave a carriage
        // return in the value.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.rfind("//", 0) == 0) continue;
        const auto space = line.find(' ');
        // Only the first space separates, so paths may hold spaces: "stage my maps/a.csv" gives
        // the value "my maps/a.csv".
        const std::string key = line.substr(0, space), value = space == std::string::npos ? "" : line.substr(space + 1);
        auto fail = [&](const std::string& what) {
            error = fileName + ":" + std::to_string(n) + ": " + what;
            return std::nullopt;
        };
        if (key == "stage" && !value.empty()) {
            r.stage = value, haveStage = true;
        } else if (key == "hash" && value.size() == 16) {
            r.hash = value, haveHash = true;
        } else if (key == "as") {
            if (!ParseStagePlace(value, r.place)) return fail("'as' needs a world and stage, like 1-4");
        } else if (key == "moves") {
            // An empty move list passes this test. A repeated key overwrites the earlier value.
            if (value.find_first_not_of("URDLJ") != std::string::npos) return fail("a move is one of U R D L J");
            r.moves = value, haveMoves = true;
        } else {
            return fail("unknown line '" + Excerpt(line) + "'");
        }
    }
    // The 'as' line is not required; without it, place keeps its default.
    if (!haveStage || !haveHash || !haveMoves) {
        error = fileName + ": not a replay (it needs 'stage', 'hash' and 'moves' lines)";
        return std::nullopt;
    }
    return r;
}

std::optional<ReplayFile> ReplayFile::Load(const std::filesystem::path& path, std::string& error) {
    const Storage::FileRead read = Storage::Read(path, MAX_BYTES);
    if (!read.bytes) {
        error = path.string() + ": " + read.reason;
        return std::nullopt;
    }
    return Parse(*read.bytes, path.string(), error);
}

std::filesystem::path ReplayFile::PathFor(const std::string& stageFile) {
    return Storage::DataFolder() / "replays" / (std::filesystem::path(stageFile).stem().string() + ".replay");
}

bool ReplayFile::Write(const ReplayFile& replay) {
    // The stage is named by its absolute path, so the replay plays from any folder.
    ReplayFile named = replay;
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(replay.stage, ec);
    // If the path cannot be made absolute, the replay is still written under the name it came
    // with.
    if (!ec) named.stage = absolute.lexically_normal().string();
    return Storage::WriteAtomic(PathFor(named.stage), named.Text());
}

}  // namespace pobbin
