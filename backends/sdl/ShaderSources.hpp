#pragma once
#include <string>
#include <vector>

namespace pobbin {

// The shader programs of the window. Bodies are written once in the common subset of GLSL 3.30
// and GLSL ES 3.00; the version line (and the ES precision lines) are put in front at run time.
struct ShaderSource {
    std::string name;
    std::string vertex;    // body without a version line
    std::string fragment;  // body without a version line
};

enum class ShaderDialect { Desktop330, Es300 };

const std::vector<ShaderSource>& AllShaderSources();
const ShaderSource& FindShaderSource(const std::string& name);
// The full text handed to the compiler.
std::string WithVersion(const std::string& body, ShaderDialect dialect, bool fragment);

}  // namespace pobbin
