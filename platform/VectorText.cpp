/*
 * Prints three floats through a fixed buffer; decimals outside 0..6 are clamped, and snprintf cuts
 * overlong text short.
 */
#include "platform/VectorText.hpp"

#include <algorithm>
#include <cstdio>

namespace pobbin {

std::string VectorText(const Vector3& v, int decimals) {
    const int d = std::clamp(decimals, 0, 6);
    char text[128];
    std::snprintf(text, sizeof text, "(%.*f, %.*f, %.*f)", d, static_cast<double>(v.x), d, static_cast<double>(v.y), d,
                  static_cast<double>(v.z));
    return text;
}

}  // namespace pobbin
