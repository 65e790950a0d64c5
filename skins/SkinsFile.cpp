/*
 * Turns the authored skins JSON into an UnlockableBag and a list of looks, checking it strictly on
 * the way. Both load functions parse the text and hand the document to Read, which has a Reader
 * build each skin with its unlock steps and its look. They all share one error string: it starts
 * empty, the first fault fills it, and reading stops there. The result is all or nothing, so on a
 * fault the caller gets neither a bag nor looks.
 */
#include "skins/SkinsFile.hpp"

#include <cstdio>
#include <set>

#include "stages/AuthoredJson.hpp"

namespace pobbin {

namespace {

// Holds references to the caller's stageExists and error, so it must not outlive the call to Read
// that makes it.
struct Reader {
    int stageCount;
    const std::function<bool(int, int)>& stageExists;
    std::string& error;

    // Keeps the first fault and ignores later ones. It returns false so that a bool reader can
    // return it directly; readers that return a pointer add ", nullptr" after it.
    bool Fail(const std::string& place, const std::string& fault) {
        if (error.empty()) error = place + ": " + fault;
        return false;
    }

    bool ReadRank(AuthoredObject& entry, Rank& rank) {
        // A step that names no rank asks for Bronze.
        std::string name = "Bronze";
        entry.String("rank", name);
        if (!entry.ok()) return false;
        static const std::pair<const char*, Rank> RANKS[] = {
            {"None", Rank::None}, {"Bronze", Rank::Bronze}, {"Silver", Rank::Silver}, {"Gold", Rank::Gold}};
        for (auto [n, r] : RANKS)
            if (name == n) return rank = r, true;
        return Fail(entry.place(), "\"rank\" is \"" + name + "\"; it must be None, Bronze, Silver or Gold");
    }

    // {"stage": "W-S", ...} or {"medals": N, ...} or {"everyStage": true, ...}.
    std::shared_ptr<UnlockCriteriaStep> ReadStep(const nlohmann::json& value, const std::string& place) {
        AuthoredObject entry(value, place, error);
        std::string stage, description;
        // Stands for "not given", so that "medals": 0 still counts as a medals step.
        int medals = -1;
        bool everyStage = false;
        entry.String("stage", stage);
        entry.Int("medals", medals);
        entry.Bool("everyStage", everyStage);
        entry.String("description", description, true);
        Rank rank = Rank::Bronze;
        if (!ReadRank(entry, rank)) return nullptr;
        // Comes after every key has been asked for, the rank included, because asking is what
        // marks a key as known.
        entry.RejectUnknownKeys();
        if (!entry.ok()) return nullptr;
        // Adds one for each kind present: "medals": 3 together with "everyStage": true gives 2 and
        // is refused, and a step with none gives 0. An empty stage or a false everyStage counts as
        // absent.
        int kinds = (!stage.empty()) + (medals >= 0) + everyStage;
        if (kinds != 1) return Fail(place, "a step names exactly one of \"stage\", \"medals\" or \"everyStage\""), nullptr;
        std::shared_ptr<UnlockCriteriaStep> step;
        std::string check;
        if (!stage.empty()) {
            auto s = std::make_shared<StageUnlockCreteriaStep>();
            // "2-3" is read as world 2, level 3. Both numbers must be found before the catalogue
            // is asked about them.
            if (std::sscanf(stage.c_str(), "%d-%d", &s->world, &s->level) != 2 || !stageExists(s->world, s->level))
                return Fail(place, "\"stage\" is \"" + stage + "\", which is not a stage of the catalogue"), nullptr;
            s->rank = rank;
            // A trial run: the formatted text is thrown away, and only whether the placeholders
            // fit the values matters. The step keeps the raw description.
            if (!UnlockCriteriaStep::Format(description, {s->world, s->level}, check))
                return Fail(place, "\"description\" may use {0} (world) and {1} (stage) only"), nullptr;
            step = s;
        } else {
            auto m = std::make_shared<MedalUnlockCriteriaStep>();
            // "everyStage" becomes a plain number here: with 20 stages in the catalogue it is the
            // same as "medals": 20. A count above the catalogue's is refused below.
            m->quantity = everyStage ? stageCount : medals;
            m->rank = rank;
            if (m->quantity > stageCount)
                return Fail(place, "\"medals\" asks for " + std::to_string(medals) + " stages; the catalogue has " +
                                       std::to_string(stageCount)), nullptr;
            if (!UnlockCriteriaStep::Format(description, {m->quantity}, check))
                return Fail(place, "\"description\" may use {0} (the number of stages) only"), nullptr;
            step = m;
        }
        step->Description = description;
        return step;
    }

    bool ReadLook(const nlohmann::json& value, const std::string& place, SkinLook& look) {
        // Each part of the hero: its shape by name, and its colour.
        static constexpr struct {
            // Pointers to members let one loop fill all six parts, so a new part needs only a
            // SkinLook field pair and a row here. Keys left out keep the defaults of SkinLook.
            const char* shapeKey;
            std::string SkinLook::*shape;
            const char* colourKey;
            Color SkinLook::*colour;
        } PARTS[] = {{"body", &SkinLook::body, "bodyColor", &SkinLook::bodyColor},
                     {"pattern", &SkinLook::pattern, "patternColor", &SkinLook::patternColor},
                     {"eyes", &SkinLook::eyes, "eyeColor", &SkinLook::eyeColor},
                     {"hat", &SkinLook::hat, "hatColor", &SkinLook::hatColor},
                     {"ears", &SkinLook::ears, "earColor", &SkinLook::earColor},
                     {"tail", &SkinLook::tail, "tailColor", &SkinLook::tailColor}};
        AuthoredObject entry(value, place, error);
        for (const auto& part : PARTS) {
            entry.String(part.shapeKey, look.*part.shape);
            entry.Colour(part.colourKey, look.*part.colour);
        }
        entry.Colour("glow", look.glow);
        entry.RejectUnknownKeys();
        return entry.ok();
    }

    std::shared_ptr<ShopItem> ReadSkin(const nlohmann::json& value, const std::string& place, SkinLook& look) {
        AuthoredObject entry(value, place, error);
        auto item = std::make_shared<ShopItem>();
        bool always = false;
        entry.String("Id", item->Id, true);
        entry.String("Name", item->Name, true);
        entry.String("Description", item->Description);
        entry.Bool("always", always);
        const nlohmann::json* lookValue = entry.Object("look");
        const nlohmann::json* steps = nullptr;
        // The list is optional at this point, because a skin that is "always" may leave it out;
        // whether it is required is decided below, once "always" is known.
        if (value.is_object() && value.contains("criteria")) steps = entry.Array("criteria");
        else entry.Object("criteria");  // only marks the key as known
        entry.RejectUnknownKeys();
        if (!entry.ok()) return nullptr;
        // Catches an id made only of spaces and tabs as well as an empty one.
        if (item->Id.find_first_not_of(" \t") == std::string::npos) return Fail(place, "\"Id\" is blank"), nullptr;
        item->unlockType = always ? UnlockType::Always : UnlockType::Progress;
        // Skins earned by progress start locked, and only they get unlockCriteria; for the others
        // it stays unset.
        item->unlocked = always;
        if (!always) {
            if (!steps || steps->empty())
                return Fail(place, "a skin that is not \"always\" needs a \"criteria\" list of steps"), nullptr;
            auto criteria = std::make_shared<UnlockCriteria>();
            criteria->criteriaName = item->Id;
            for (std::size_t i = 0; i < steps->size(); ++i) {
                // The place grows with the nesting, so a fault in a step reads like
                // "skins[2].criteria[0]: ...".
                auto step = ReadStep((*steps)[i], place + ".criteria[" + std::to_string(i) + "]");
                if (!step) return nullptr;
                criteria->steps.push_back(step);
            }
            item->unlockCriteria = criteria;
        }
        // May leave the look half filled on a fault; Read then drops every look.
        if (lookValue && !ReadLook(*lookValue, place + ".look", look)) return nullptr;
        return item;
    }
};

SkinsFile Read(const nlohmann::json& doc, int stageCount, const std::function<bool(int, int)>& stageExists,
               std::string& error) {
    SkinsFile file;
    auto bag = std::make_shared<UnlockableBag>();
    bag->name = UnlockableBag::RESOURCE_NAME;
    AuthoredObject root(doc, "skins file", error);
    root.String("BagName", bag->BagName);
    const nlohmann::json* list = root.Array("skins");
    root.RejectUnknownKeys();
    Reader reader{stageCount, stageExists, error};
    std::set<std::string> ids;
    // The list is null when "skins" could not be read, and an error from the root keys also keeps
    // the loop from starting.
    for (std::size_t i = 0; list && i < list->size() && error.empty(); ++i) {
        SkinLook look;
        const std::string place = "skins[" + std::to_string(i) + "]";
        auto item = reader.ReadSkin((*list)[i], place, look);
        if (!item) break;
        // insert reports false in second when the id is already there, so the later of two equal
        // ids is the one named as the fault.
        if (!ids.insert(item->Id).second) {
            reader.Fail(place, "the id \"" + item->Id + "\" is used by an earlier skin");
            break;
        }
        // Must come before the move below, which empties item. Looks and shopItems therefore hold
        // the same skins in the same order.
        file.looks.emplace_back(item->Id, look);
        bag->shopItems.push_back(std::move(item));
    }
    // Checked only when nothing else failed, as a list cut short by a fault could lack the default
    // skin for that reason alone.
    if (error.empty() && !bag->GetById(UnlockableBag::DEFAULT_ID))
        error = std::string("no skin has the id \"") + UnlockableBag::DEFAULT_ID + "\", the one every player starts with";
    if (error.empty()) file.bag = bag;
    else file.looks.clear();
    return file;
}

}  // namespace

SkinsFile SkinsFile::LoadFromText(std::string_view text, const std::string& fileName, int stageCount,
                                  const std::function<bool(int, int)>& stageExists, std::string& error) {
    error.clear();
    nlohmann::json doc;
    if (!ParseAuthoredText(text, fileName, doc, error)) return {};
    SkinsFile file = Read(doc, stageCount, stageExists, error);
    // ParseAuthoredText was given the name itself; faults from Read know only their place inside
    // the document, so the name is put in front here.
    if (!error.empty()) error = fileName + ": " + error;
    return file;
}

SkinsFile SkinsFile::LoadFromFile(const std::filesystem::path& path, int stageCount,
                                  const std::function<bool(int, int)>& stageExists, std::string& error) {
    error.clear();
    nlohmann::json doc;
    // Differs from LoadFromText only in where the document comes from; the same checks follow, and
    // faults from Read are prefixed with the path.
    if (!ReadAuthoredFile(path, doc, error)) return {};
    SkinsFile file = Read(doc, stageCount, stageExists, error);
    if (!error.empty()) error = path.string() + ": " + error;
    return file;
}

}  // namespace pobbin
