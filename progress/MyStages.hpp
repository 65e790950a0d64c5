#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pobbin {

// The stages a player made or imported: NAME.stage in stages/ of the data folder, apart from the
// shipped ones. A name is checked before it becomes a path, so no name reaches outside that folder:
// 1 to 40 letters, digits, spaces, '-' or '_', not starting with a space.
class MyStages {
public:
    static constexpr std::size_t MAX_NAME = 40;
    static constexpr const char* FOLDER = "stages";

    explicit MyStages(std::filesystem::path dataFolder) : folder_(std::move(dataFolder) / FOLDER) {}

    // Why a name cannot be a stage's file name, or "" when it can.
    static std::string NameFault(const std::string& name);
    // A name that can, from any text (a stage's own name): what cannot be kept is dropped; "My stage"
    // when nothing is left.
    static std::string NameFrom(const std::string& text);

    // Writes atomically (a crash leaves the old file or the new one). False and why on failure.
    bool Save(const std::string& name, const std::string& text, std::string& error) const;
    // The first of NAME, NAME 2, NAME 3 ... that no stage has yet.
    std::string FreeName(const std::string& name) const;
    bool Has(const std::string& name) const;
    // The names of every stage in the folder, in order (files whose name is not a valid one are skipped).
    std::vector<std::string> Names() const;
    std::filesystem::path PathOf(const std::string& name) const { return folder_ / (name + ".stage"); }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

}  // namespace pobbin
