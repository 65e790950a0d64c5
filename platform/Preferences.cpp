/*
 * Keeps typed key-value settings in memory, read from a JSON file on first access and written back
 * by Save. Reads and changes go through Loaded, which fills the shared state once. Changes only
 * mark that state dirty, so they reach the disk only when Save or Flush is called.
 */
#include "platform/Preferences.hpp"

#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "platform/Log.hpp"
#include "platform/Storage.hpp"

namespace pobbin {

namespace {
using Value = std::variant<int, float, std::string>;
constexpr std::size_t MAX_FILE_BYTES = 1u << 20;  // a few dozen keys need a few hundred bytes

struct PrefsState {
    bool loaded = false;
    bool dirty = false;
    // The transparent comparison lets find and count take a string_view without building a string.
    std::map<std::string, Value, std::less<>> values;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

std::filesystem::path FilePath() { return Storage::DataFolder() / Preferences::FILE_NAME; }

// A missing section or a value of the wrong type throws; Loaded catches that.
void ReadEntries(const nlohmann::json& doc, PrefsState& s) {
    for (const auto& [key, v] : doc.at("ints").items()) s.values[key] = v.get<int>();
    for (const auto& [key, v] : doc.at("floats").items()) s.values[key] = v.get<float>();
    for (const auto& [key, v] : doc.at("strings").items()) s.values[key] = v.get<std::string>();
}

PrefsState& Loaded() {
    PrefsState& s = State();
    if (s.loaded) return s;
    // Set before the read, so a missing or broken file is tried and logged once, not at every
    // access.
    s.loaded = true;
    auto path = FilePath();
    Storage::RemoveStaleTemporaries(path);
    Storage::FileRead read = Storage::Read(path, MAX_FILE_BYTES);
    if (!read.bytes) {
        if (read.fault == Storage::FileRead::Fault::Missing)
            Log::Info("preferences", "no preferences at " + path.string() + "; using defaults");
        else
            Log::Warning("preferences", path.string() + ": " + read.reason + "; using defaults");
        return s;
    }
    try {
        ReadEntries(nlohmann::json::parse(*read.bytes), s);
    } catch (const std::exception& e) {
        // Parsing may fail after some entries were stored, say good ints followed by a bad float;
        // clearing avoids a half-loaded mix.
        s.values.clear();
        Log::Warning("preferences", "cannot read " + path.string() + " (" + e.what() + "); using defaults");
    }
    return s;
}

template <typename T>
T Get(std::string_view key, T defaultValue) {
    PrefsState& s = Loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    // Types are not converted: a key stored as int 3 makes GetFloat return its default, not 3.0.
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

template <typename T>
void Set(std::string_view key, T value) {
    PrefsState& s = Loaded();
    auto it = s.values.find(key);
    // Equality covers the type too. Setting int 1 again changes nothing and causes no write, while
    // float 1 replaces int 1 and marks the state dirty.
    if (it != s.values.end() && it->second == Value(value)) return;
    s.values[std::string(key)] = std::move(value);
    s.dirty = true;
}
}  // namespace

int Preferences::GetInt(std::string_view key, int d) { return Get<int>(key, d); }
float Preferences::GetFloat(std::string_view key, float d) { return Get<float>(key, d); }
std::string Preferences::GetString(std::string_view key, std::string_view d) { return Get<std::string>(key, std::string(d)); }
void Preferences::SetInt(std::string_view key, int v) { Set<int>(key, v); }
void Preferences::SetFloat(std::string_view key, float v) { Set<float>(key, v); }
void Preferences::SetString(std::string_view key, std::string_view v) { Set<std::string>(key, std::string(v)); }
bool Preferences::HasKey(std::string_view key) { return Loaded().values.count(key) > 0; }

void Preferences::DeleteKey(std::string_view key) {
    PrefsState& s = Loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.dirty = true;
}

void Preferences::DeleteAll() {
    // Loading must come first: otherwise the next access would bring the file's values back, and
    // Save would skip the state as not loaded.
    PrefsState& s = Loaded();
    s.values.clear();
    s.dirty = true;
}

bool Preferences::Save() {
    PrefsState& s = State();
    // State that was never loaded cannot hold changes, so there is nothing to write and this
    // counts as success.
    if (!s.loaded || !s.dirty) return true;
    // The three sections are created even when empty, because ReadEntries requires each of them.
    nlohmann::json doc = {{"ints", nlohmann::json::object()}, {"floats", nlohmann::json::object()},
                          {"strings", nlohmann::json::object()}};
    for (const auto& [key, v] : s.values) {
        if (auto* i = std::get_if<int>(&v)) doc["ints"][key] = *i;
        if (auto* f = std::get_if<float>(&v)) doc["floats"][key] = *f;
        if (auto* str = std::get_if<std::string>(&v)) doc["strings"][key] = *str;
    }
    // After a failed write dirty stays set, so a later Save tries again.
    if (!Storage::WriteAtomic(FilePath(), doc.dump(2))) return false;
    s.dirty = false;
    return true;
}

void Preferences::Flush() { Save(); }

// Drops unsaved changes as well; the next access reads the file again.
void Preferences::ResetForTests() { State() = PrefsState{}; }

}  // namespace pobbin
