/*
 * Turns the authored look file into shared PatternData objects. LoadFromFile reads the document,
 * passes each entry of "patterns" to ReadLook and collects the results in file order. The error
 * string is both the message and the stop signal between the two, so one fault anywhere discards
 * the whole list.
 */
#include "stages/PatternData.hpp"

#include <set>

#include "stages/AuthoredJson.hpp"

namespace pobbin {

namespace {

bool ReadLook(const nlohmann::json& value, std::size_t index, PatternData& look, std::string& error) {
    AuthoredObject entry(value, "patterns[" + std::to_string(index) + "]", error);
    entry.String("style", look.style, true);
    Color even, odd;
    entry.Colour("groundEven", even, true);
    entry.Colour("groundOdd", odd, true);
    entry.Colour("skyTop", look.skybox.top, true);
    entry.Colour("skyHorizon", look.skybox.horizon, true);
    entry.Colour("skyBottom", look.skybox.bottom, true);
    entry.RejectUnknownKeys();
    if (!entry.ok()) return false;
    if (look.style.empty()) {
        error = entry.place() + ": \"style\" is empty";
        return false;
    }
    // PatternHandler::Find builds its key with the same function, so the style "Dusk" is stored
    // and looked up as "Dusk Pattern".
    look.name = PatternData::ResourceName(look.style);
    // Even comes first because PatternHandler passes indexes 0 and 1 on by position.
    look.groundColors = {Material(look.style + " ground even", even), Material(look.style + " ground odd", odd)};
    return true;
}

}  // namespace

std::vector<std::shared_ptr<const PatternData>> PatternData::LoadFromFile(const std::filesystem::path& path,
                                                                          std::string& error) {
    error.clear();
    nlohmann::json doc;
    if (!ReadAuthoredFile(path, doc, error)) return {};
    AuthoredObject root(doc, "patterns", error);
    const nlohmann::json* list = root.Array("patterns");
    root.RejectUnknownKeys();
    std::vector<std::shared_ptr<const PatternData>> looks;
    std::set<std::string> styles;
    // The list is null when the document gave no array, and error may already hold a fault of the
    // root; in both cases no entry is read.
    for (std::size_t i = 0; list && i < list->size() && error.empty(); ++i) {
        auto look = std::make_shared<PatternData>();
        if (!ReadLook((*list)[i], i, *look, error)) break;
        if (!styles.insert(look->style).second) {
            error = "patterns[" + std::to_string(i) + "]: the style \"" + look->style + "\" has a look already";
            break;
        }
        looks.push_back(std::move(look));
    }
    if (error.empty() && looks.empty()) error = "\"patterns\" lists no look";
    if (!error.empty()) {
        // Faults of single entries name only their place in the document, so the path is put in
        // front here, once.
        error = path.string() + ": " + error;
        return {};
    }
    return looks;
}

}  // namespace pobbin
