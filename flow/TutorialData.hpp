#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Resources.hpp"

namespace pobbin {

// The authored tutorials (data/tutorials.json): each has a name that stage files refer to
// ("tutorial jumping") and its pages, each with a title, a text that may carry colour tags, and a
// picture drawn in code by name. A text that names keys has its touch screen's wording beside it.
struct TutorialData : Asset {
    struct Page {
        std::string title;
        std::string text;
        std::string picture;
        std::string touchText;  // on a touch screen, when it differs ("touch")
        const std::string& TextFor(bool touchScreen) const { return touchScreen && !touchText.empty() ? touchText : text; }
    };

    std::string id;
    std::vector<Page> pages;

    static std::string ResourceName(const std::string& id) { return "Tutorial " + id; }
    // Every tutorial of the file; empty with the fault (naming the file) in error. knownPictures
    // lists the pictures that can be drawn: a page asking for another is a fault.
    static std::vector<std::shared_ptr<const TutorialData>> LoadFromFile(const std::filesystem::path& path,
                                                                         const std::vector<std::string>& knownPictures,
                                                                         std::string& error);
};

}  // namespace pobbin
