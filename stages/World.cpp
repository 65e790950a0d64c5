/*
 * Cuts a world's label just past its first ": ", so "World 2: A: B" shows as "A: B".
 */
#include "stages/World.hpp"

namespace pobbin {

std::string World::Name() const {
    const std::size_t colon = Id.find(": ");
    return colon == std::string::npos ? Id : Id.substr(colon + 2);
}

}  // namespace pobbin
