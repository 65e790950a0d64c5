/*
 * Reads authored tutorials from JSON into shared read-only assets, checking them on the way.
 * LoadFromFile walks the root list, ReadTutorial fills one entry and ReadPage one of its pages.
 * The helpers return false with the fault in a shared error string, and a single fault drops the
 * whole result.
 */
#include "flow/TutorialData.hpp"

#include <algorithm>
#include <set>

#include "stages/AuthoredJson.hpp"

namespace pobbin {

namespace {

bool ReadPage(const nlohmann::json& value, const std::string& place, const std::vector<std::string>& pictures,
              TutorialData::Page& page, std::string& error) {
    AuthoredObject entry(value, place, error);
    entry.String("title", page.title, true);
    entry.String("text", page.text, true);
    entry.String("picture", page.picture);
    entry.String("touch", page.touchText);
    entry.RejectUnknownKeys();
    if (!entry.ok()) return false;
    // An empty picture passes, so a page may go without one; any other name must match an entry of
    // pictures exactly.
    if (!page.picture.empty() && std::find(pictures.begin(), pictures.end(), page.picture) == pictures.end()) {
        error = place + ": there is no picture \"" + page.picture + "\"";
        return false;
    }
    return true;
}

bool ReadTutorial(const nlohmann::json& value, std::size_t index, const std::vector<std::string>& pictures,
                  TutorialData& tutorial, std::string& error) {
    const std::string place = "tutorials[" + std::to_string(index) + "]";
    AuthoredObject entry(value, place, error);
    entry.String("id", tutorial.id, true);
    const nlohmann::json* pages = entry.Array("pages");
    entry.RejectUnknownKeys();
    // Has to come before pages is dereferenced below, which relies on the entry being ok.
    if (!entry.ok()) return false;
    if (tutorial.id.empty() || pages->empty()) {
        error = place + (tutorial.id.empty() ? ": \"id\" is empty" : ": \"pages\" lists no page");
        return false;
    }
    for (std::size_t p = 0; p < pages->size(); ++p) {
        TutorialData::Page page;
        // The third page of the first tutorial is reported as tutorials[0].pages[2].
        if (!ReadPage((*pages)[p], place + ".pages[" + std::to_string(p) + "]", pictures, page, error)) return false;
        tutorial.pages.push_back(std::move(page));
    }
    tutorial.name = TutorialData::ResourceName(tutorial.id);
    return true;
}

}  // namespace

std::vector<std::shared_ptr<const TutorialData>> TutorialData::LoadFromFile(const std::filesystem::path& path,
                                                                            const std::vector<std::string>& knownPictures,
                                                                            std::string& error) {
    error.clear();
    nlohmann::json doc;
    if (!ReadAuthoredFile(path, doc, error)) return {};
    AuthoredObject root(doc, "tutorials", error);
    const nlohmann::json* list = root.Array("tutorials");
    root.RejectUnknownKeys();
    std::vector<std::shared_ptr<const TutorialData>> tutorials;
    std::set<std::string> ids;
    // Testing error here keeps a fault found at the root from being followed by reading entries.
    for (std::size_t i = 0; list && i < list->size() && error.empty(); ++i) {
        auto tutorial = std::make_shared<TutorialData>();
        if (!ReadTutorial((*list)[i], i, knownPictures, *tutorial, error)) break;
        // insert gives false for an id already in the set, so a second "jumping" fails the load.
        // Distinct ids also keep the asset names distinct, as ResourceName only adds a prefix.
        if (!ids.insert(tutorial->id).second) {
            error = "tutorials[" + std::to_string(i) + "]: the id \"" + tutorial->id + "\" is taken";
            break;
        }
        tutorials.push_back(std::move(tutorial));
    }
    if (!error.empty()) {
        error = path.string() + ": " + error;
        return {};
    }
    return tutorials;
}

}  // namespace pobbin
