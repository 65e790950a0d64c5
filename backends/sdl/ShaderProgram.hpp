#pragma once
#include <string>
#include <unordered_map>

#include "backends/sdl/Gl.hpp"
#include "backends/sdl/ShaderSources.hpp"

namespace pobbin {

// A compiled and linked program with its uniform locations looked up once.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    // False (with the compiler's log in the log) when a stage fails to compile or link.
    bool Build(const ShaderSource& source, ShaderDialect dialect);
    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name);
    bool valid() const { return program_ != 0; }

private:
    GLuint program_ = 0;
    std::string name_;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace pobbin
