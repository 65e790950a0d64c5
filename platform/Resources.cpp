/*
 * Keeps factories, loaded assets and prefab builders in one store, created on first use. Loading
 * looks among the loaded instances first and runs the factory only on a miss, then remembers the
 * result under the requested name.
 */
#include "platform/Resources.hpp"

#include <map>

#include "platform/Log.hpp"

namespace pobbin {

namespace {
struct Store {
    std::map<std::string, Resources::AssetFactory, std::less<>> factories;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> loaded;
    std::map<std::string, Resources::PrefabBuilder, std::less<>> prefabs;
};

Store& TheStore() {
    static Store store;
    return store;
}
}  // namespace

void Resources::RegisterAsset(std::string name, AssetFactory factory) {
    Store& s = TheStore();
    // Drops the instance made by an earlier factory, so the next load runs the new one.
    s.loaded.erase(name);
    s.factories[std::move(name)] = std::move(factory);
}

void Resources::RegisterPrefab(std::string name, PrefabBuilder builder) {
    TheStore().prefabs[std::move(name)] = std::move(builder);
}

bool Resources::HasAsset(std::string_view name) { return TheStore().factories.count(name) > 0; }
bool Resources::HasPrefab(std::string_view name) { return TheStore().prefabs.count(name) > 0; }

std::shared_ptr<Asset> Resources::LoadAsset(std::string_view name) {
    Store& s = TheStore();
    if (auto it = s.loaded.find(name); it != s.loaded.end()) return it->second;
    auto f = s.factories.find(name);
    if (f == s.factories.end()) {
        Log::Warning("resources", "no asset named '" + std::string(name) + "'");
        return nullptr;
    }
    std::shared_ptr<Asset> asset = f->second();
    // A null result is not remembered, so the next load calls the factory again.
    if (!asset) return nullptr;
    if (asset->name.empty()) asset->name = std::string(name);
    s.loaded.emplace(std::string(name), asset);
    return asset;
}

// The pointer stays valid while other prefabs are registered, since map nodes do not move, but not
// past ClearRegistrations.
const Resources::PrefabBuilder* Resources::FindPrefab(std::string_view name) {
    Store& s = TheStore();
    auto it = s.prefabs.find(name);
    return it == s.prefabs.end() ? nullptr : &it->second;
}

// Holders of a shared pointer keep their old instance, while a later load makes a new one.
void Resources::UnloadAll() { TheStore().loaded.clear(); }

void Resources::ClearRegistrations() { TheStore() = Store{}; }

}  // namespace pobbin
