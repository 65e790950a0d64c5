/*
 * Keeps stages as text files in one folder and holds no list of them, so Has and Names ask the
 * disk on each call. NameFault decides which names may become files: Save refuses what it faults
 * and Names skips it. Has and FreeName do not check, so give them a valid name. For free text the
 * order is NameFrom, FreeName, Save, because Save replaces a stage of the same name.
 */
#include "progress/MyStages.hpp"

#include <algorithm>

#include "platform/Storage.hpp"

namespace pobbin {

namespace {
bool NameChar(char c) {
    // Only ASCII passes, so each byte of an accented UTF-8 letter is refused, as are dots and
    // slashes.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '_';
}
}  // namespace

std::string MyStages::NameFault(const std::string& name) {
    if (name.empty()) return "a stage needs a name";
    if (name.size() > MAX_NAME) return "a name is at most " + std::to_string(MAX_NAME) + " characters";
    if (name.front() == ' ' || name.back() == ' ') return "a name does not start or end with a space";
    for (char c : name)
        if (!NameChar(c)) return "a name holds only letters, digits, spaces, - and _";
    return "";
}

std::string MyStages::NameFrom(const std::string& text) {
    std::string name;
    // A space is kept only after a kept non-space: "  A  /B" gives "A B". The trim comes last
    // because the cut at MAX_NAME can end on a space.
    for (char c : text)
        if (NameChar(c) && name.size() < MAX_NAME && !(c == ' ' && (name.empty() || name.back() == ' '))) name += c;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name.empty() ? "My stage" : name;
}

bool MyStages::Save(const std::string& name, const std::string& text, std::string& error) const {
    if (std::string fault = NameFault(name); !fault.empty()) return error = fault, false;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) return error = folder_.string() + ": " + Storage::WriteFaultText(ec), false;
    if (!Storage::WriteAtomic(PathOf(name), text, ec)) return error = PathOf(name).string() + ": " + Storage::WriteFaultText(ec), false;
    return true;
}

bool MyStages::Has(const std::string& name) const {
    std::error_code ec;
    return std::filesystem::exists(PathOf(name), ec);
}

std::string MyStages::FreeName(const std::string& name) const {
    if (!Has(name)) return name;
    for (int n = 2;; ++n) {
        std::string suffix = " " + std::to_string(n);
        // The base is cut so that the suffix still fits: a 40-character name keeps 38 for " 2" and
        // 37 for " 10".
        std::string candidate = name.substr(0, MAX_NAME - suffix.size()) + suffix;
        if (!Has(candidate)) return candidate;
    }
}

std::vector<std::string> MyStages::Names() const {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that does not exist yet sets ec, which gives an empty list.
    for (auto it = std::filesystem::directory_iterator(folder_, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        if (it->path().extension() != ".stage" || !it->is_regular_file(ec)) continue;
        std::string name = it->path().stem().string();
        if (NameFault(name).empty()) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace pobbin
