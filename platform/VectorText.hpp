#pragma once
#include <string>

#include "platform/Vector3.hpp"

namespace pobbin {

// "(x, y, z)" with the given decimals, for log lines.
std::string VectorText(const Vector3& v, int decimals = 2);

}  // namespace pobbin
