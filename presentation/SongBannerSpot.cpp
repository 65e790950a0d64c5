/*
 * Hands this spot to the banner placement found at start; with none, nothing happens.
 */
#include "presentation/SongBannerSpot.hpp"

#include "platform/Object.hpp"
#include "presentation/SongBannerPlacement.hpp"

namespace pobbin {

void SongBannerSpot::Start() {
    if (SongBannerPlacement* placement = Object::FindObjectOfType<SongBannerPlacement>()) placement->Use(this);
}

}  // namespace pobbin
