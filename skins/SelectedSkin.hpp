#pragma once
#include "platform/Resources.hpp"

namespace pobbin {

class ShopItem;

// The skin the hero wears, shared by the skin manager, the skin screen and every model loader.
class SelectedSkin : public Asset {
public:
    static constexpr const char* RESOURCE_NAME = "Selected Skin";
    ShopItem* skin = nullptr;  // an item of the shared bag, or none until chosen

    // Also stores the id in the save, which is written at once.
    void SetSelectedSkin(ShopItem* newSkin);

    static std::shared_ptr<SelectedSkin> Shared();
};

}  // namespace pobbin
