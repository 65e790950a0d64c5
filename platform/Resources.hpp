#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace pobbin {

class SceneObject;
class Transform;

// Base of authored assets held by the resource store (catalogue, events, palettes, sprites, ...).
class Asset {
public:
    virtual ~Asset() = default;
    std::string name;
};

// Authored assets and templates by name. An asset is made by its factory the first time it is
// loaded; loading the same name again yields the same object for the rest of the run.
class Resources {
public:
    using AssetFactory = std::function<std::shared_ptr<Asset>()>;
    // A template builder makes a new object (with its children and components) under parent.
    using PrefabBuilder = std::function<SceneObject*(Transform* parent)>;

    static void RegisterAsset(std::string name, AssetFactory factory);
    static void RegisterPrefab(std::string name, PrefabBuilder builder);
    static bool HasAsset(std::string_view name);
    static bool HasPrefab(std::string_view name);

    static std::shared_ptr<Asset> LoadAsset(std::string_view name);  // null and a log line when unknown
    template <typename T>
    static std::shared_ptr<T> Load(std::string_view name) {
        return std::dynamic_pointer_cast<T>(LoadAsset(name));
    }
    static const PrefabBuilder* FindPrefab(std::string_view name);

    static void UnloadAll();          // forget loaded instances; registrations stay
    static void ClearRegistrations();  // forget everything (tests)
};

}  // namespace pobbin
