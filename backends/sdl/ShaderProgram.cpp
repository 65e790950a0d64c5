/*
 * Turns a pair of shader bodies into a linked GL program and remembers its uniform locations by
 * name. Build puts the dialect's version lines in front of each body, compiles both stages and
 * links them, and sets program_ only once everything has worked. A GL context must be current for
 * all of it, destruction included.
 */
#include "backends/sdl/ShaderProgram.hpp"

#include <vector>

#include "platform/Log.hpp"

namespace pobbin {

namespace {
GLuint Compile(GLenum stage, const std::string& text, const std::string& name) {
    GLuint shader = glCreateShader(stage);
    const char* src = text.c_str();
    glShaderSource(shader, 1, &src, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed byte, so info.data() is a valid empty string even when the driver
        // reports no log.
        std::vector<char> info(static_cast<std::size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(shader, length, nullptr, info.data());
        Log::Error("render", "shader '" + name + (stage == GL_VERTEX_SHADER ? "' vertex" : "' fragment") +
                                 " stage does not compile: " + info.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::Build(const ShaderSource& source, ShaderDialect dialect) {
    name_ = source.name;
    GLuint vs = Compile(GL_VERTEX_SHADER, WithVersion(source.vertex, dialect, false), source.name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, WithVersion(source.fragment, dialect, true), source.name);
    // Checked only after both stages have been compiled, so errors in both reach the log in one
    // run.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here; GL frees it together with the program,
    // so no later path has to clean up the stages.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetProgramInfoLog(program, sizeof info, nullptr, info);
        Log::Error("render", "shader '" + source.name + "' does not link: " + info);
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    return true;
}

// Call this after a successful Build, since the first answer for a name is kept. That includes -1
// for a uniform the program does not have, which the glUniform calls silently ignore.
GLint ShaderProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint location = glGetUniformLocation(program_, name);
    uniforms_.emplace(name, location);
    return location;
}

}  // namespace pobbin
