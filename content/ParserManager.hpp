#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/Vector3.hpp"
#include "platform/render/Material.hpp"
#include "stages/IReadLevel.hpp"

namespace pobbin {

class GameManager;

// Builds a stage from a spreadsheet when the scene starts: reads the sheet, hands its budgets to the
// game manager, then places ground, push and spin blocks from the templates, and moves the start, the
// goal and the pickables already in the scene onto their cells. A sheet that cannot be read leaves
// the scene as authored.
class ParserManager : public Component {
public:
    // The cell codes of a sheet; anything else in a cell is ignored.
    struct PlatformChars {
        static constexpr std::string_view Common = "0";
        static constexpr std::string_view Start = "P";
        static constexpr std::string_view StartDown = "PB";
        static constexpr std::string_view StartUp = "PC";
        static constexpr std::string_view StartLeft = "PE";
        static constexpr std::string_view StartRight = "PD";
        static constexpr std::string_view End = "F";
        static constexpr std::string_view Rainbow = "A";
        static constexpr std::string_view Up = "C";
        static constexpr std::string_view Down = "B";
        static constexpr std::string_view Left = "E";
        static constexpr std::string_view Right = "D";
        static constexpr std::string_view Teleport = "T";
        static constexpr std::string_view ClockwiseSpin = "GH";
        static constexpr std::string_view CounterClockwiseSpin = "GAH";
    };
    static constexpr std::string_view END_OF_SHEET = "EOF";
    static constexpr const char* LOG_CATEGORY = "sheet";
    static bool IsAccepted(std::string_view code);
    // Fases/fase.csv in the data folder: the sheet read when none is named.
    static std::filesystem::path DefaultFile();
    // Where the cell in column x of row z goes: columns run towards -x, rows towards +z.
    static Vector3 GridPosition(int x, int z);

    // Authored.
    Ref<SceneObject> player;
    Ref<GameManager> gameManager;  // the stage's, handed over by the sheet scene
    Ref<SceneObject> inicialPoint;
    Ref<SceneObject> end;
    std::vector<Ref<SceneObject>> pickables;  // switched on as they are placed
    Ref<SceneObject> platformsHolder;
    std::string cube;              // template names
    std::string autoMovePlatform;
    std::string autoSpinPlatform;
    std::string teleport;
    std::vector<Material> materials;
    std::filesystem::path file;            // empty: DefaultFile()
    std::function<void()> drawingEnded;    // after the stage is drawn, or the sheet was refused

    std::unique_ptr<Parser::IReadLevel> readLevelFile;
    std::optional<Parser::Level> level;
    int pickableIndex = 0;
    int teleportIndex = 0;
    int materialIndex = 0;

    // What the builder wrote to the log, in order, and the fault that stopped it.
    std::vector<std::string> logLines;
    std::string readError;
    bool endPlaced = false;

    ParserManager();
    ~ParserManager() override;
    void Start() override;
    const Material* GetMaterial() const;  // null without materials

private:
    bool ReadLevel();
    void HandBudgetsOver() const;
    void Draw();
    void DrawCells();
    void ResolveCell(std::string_view code, int x, int z);
    SceneObject* PlaceCopy(const std::string& templateName, Vector3 at) const;
    void PlaceGround(Vector3 at) const;
    void PlaceStart(std::string_view code, Vector3 at) const;
    void PlacePickable(Vector3 at);
    void Note(bool warning, std::string line);

    int unknownCells = 0;  // cells whose code the sheet does not know, warned of once
    std::string firstUnknown;
};

}  // namespace pobbin
