#include "app/DailyStageSetup.hpp"

#include <set>

#include "app/CommandLine.hpp"
#include "content/GameAssets.hpp"
#include "platform/Storage.hpp"
#include "progress/SaveSystem.hpp"
#include "stages/StageFile.hpp"
#include "stages/StageGenerator.hpp"
#include "stages/StageMechanics.hpp"
#include "stages/WorldDataScriptableObject.hpp"

namespace pobbin {

namespace {
// "Medium-hard" on the grade's score (data/stages/README.md, "Reading a stage's grade"): world 1 reads
// up to about 4, worlds 2 to 4 about 2 to 9, the hardest stages 15 and more. 6 to 9 is above all of
// world 1 and in the upper half of the middle worlds, and the generator meets it for every mechanic
// and pair of them in well under its budget.
constexpr double DAILY_MIN_SCORE = 6, DAILY_MAX_SCORE = 9;
}  // namespace

DailyStageSource GeneratorSource(double budgetSeconds) {
    return [budgetSeconds](const DailyStageRequest& daily, std::string& error) -> std::optional<std::string> {
        StageGenerateRequest request;
        request.mechanics = daily.mechanics;
        request.minScore = DAILY_MIN_SCORE;
        request.maxScore = DAILY_MAX_SCORE;
        request.seed = daily.seed;
        request.timeBudgetSeconds = budgetSeconds;
        std::optional<GeneratedStage> stage = GenerateStage(request, error);
        if (!stage) return std::nullopt;
        return std::move(stage->text);
    };
}

std::vector<std::string> MechanicsMet() {
    std::set<std::string> met;
    const WorldDataScriptableObject* catalogue = WorldDataScriptableObject::GetWorldData();
    const std::filesystem::path folder = GameDataFolder() / "stages";
    for (int w = 0; catalogue && w < catalogue->WorldCount(); ++w) {
        const World& world = catalogue->worlds[w];
        for (int s = 0; s < world.Levels.Count(); ++s) {
            if (!SaveSystem::GetCurrent(w + 1, s + 1).played) continue;
            std::string error;
            auto stage = StageFile::Load(folder / (world.Levels[s].SceneName + ".stage"), error);
            if (!stage) continue;  // the game checked every stage file at start; one gone since teaches nothing
            for (std::string& name : StageMechanics(*stage)) met.insert(std::move(name));
        }
    }
    std::vector<std::string> ordered;
    for (const std::string& name : AllStageMechanics())
        if (met.count(name)) ordered.push_back(name);
    return ordered;
}

DailyStage::Options DailyStageOptions(const CommandLine& cl) {
    DailyStage::Options options;
    if (cl.today) {
        const CalendarDate today = *cl.today;
        options.clock = [today] { return today; };
    }
    options.dataFolder = Storage::DataFolder();
    options.mechanicsMet = MechanicsMet;
    options.source = GeneratorSource();
    return options;
}

}  // namespace pobbin
