#pragma once
#include <string>
#include <vector>

#include "platform/Resources.hpp"

namespace pobbin {

// The model and the picture of one skin.
struct ShopItemModelData {
    std::string itemModelDataName;
    std::string id;                 // the skin's ShopItem::Id
    Resources::PrefabBuilder model;  // makes the skin's 3D model under a parent
    std::string sprite;             // the picture's sprite name (SpriteLibrary)
};

// Every skin's model and picture, by skin id.
class ShopItemList : public Asset {
public:
    static constexpr const char* RESOURCE_NAME = "Skin Models";
    std::string listName;
    std::vector<ShopItemModelData> itemModelData;

    const ShopItemModelData* GetById(const std::string& id) const;
    static std::shared_ptr<ShopItemList> Shared();  // null before the skins are registered
};

}  // namespace pobbin
