#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/Rank.hpp"

namespace pobbin {

// The best medals on the player's own stages, kept in my-stages.json in the data folder apart from
// the progress record (whose format the worlds' stages own):
//   {"stages":[{"name":"Long way","hash":"0123456789abcdef","rank":3,"steps":9,"jumps":1}, ...]}
// A best belongs to the stage as it was played (its file's hash): a stage edited since starts with
// no medal. A file that cannot be read is set aside and the record starts empty; one that cannot
// be opened is left alone and not written over.
class MyStagesRecord {
public:
    struct Best {
        std::string name;
        std::string hash;
        Rank rank = Rank::None;
        int steps = 0;
        int jumps = 0;
    };

    explicit MyStagesRecord(std::filesystem::path file) : file_(std::move(file)) {}

    void Load();
    bool Save() const;
    // Keeps the result when it is the stage's first or beats the one kept; answers the best after it.
    Best Record(const Best& result);
    std::optional<Best> Find(const std::string& name, const std::string& hash) const;

    const std::vector<Best>& bests() const { return bests_; }
    static constexpr const char* FILE_NAME = "my-stages.json";

private:
    std::filesystem::path file_;
    std::vector<Best> bests_;
    bool held_ = false;
};

}  // namespace pobbin
