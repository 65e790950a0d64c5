/*
 * Writes the shader sources to a scratch folder and has the external glslangValidator compile
 * them, for both dialects and both shader stages. A separate test checks the header that
 * WithVersion puts in front of a source, and needs no validator.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "backends/sdl/ShaderSources.hpp"
#include "platform/Storage.hpp"

using namespace pobbin;

namespace {

bool HaveValidator() { return std::system("command -v glslangValidator >/dev/null 2>&1") == 0; }

// Every program must compile as desktop GLSL 3.30 and as GLSL ES 3.00 (phones and browsers).
TEST(ShaderSourcesTest, EveryStageCompilesInBothDialects) {
    if (!HaveValidator()) GTEST_SKIP() << "glslangValidator (glslang-tools) is not installed";
    // The process id keeps parallel runs out of each other's folder.
    auto folder = std::filesystem::temp_directory_path() / ("pobbin-shaders-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (ShaderDialect dialect : {ShaderDialect::Es300, ShaderDialect::Desktop330}) {
        const char* tag = dialect == ShaderDialect::Es300 ? "es" : "desktop";
        for (const ShaderSource& s : AllShaderSources()) {
            for (bool fragment : {false, true}) {
                // The validator picks the shader stage from the .vert or .frag extension.
                auto file = folder / (s.name + "-" + tag + (fragment ? ".frag" : ".vert"));
                ASSERT_TRUE(Storage::WriteAtomic(file, WithVersion(fragment ? s.fragment : s.vertex, dialect, fragment)));
                std::string command = "glslangValidator '" + file.string() + "' > '" + file.string() + ".log' 2>&1";
                int status = std::system(command.c_str());
                // The compiler's messages go to a log beside the source so that a failure can show
                // them.
                std::string log = Storage::ReadAll(file.string() + ".log").value_or("");
                EXPECT_EQ(status, 0) << file.filename() << ":\n" << log;
            }
        }
    }
    std::filesystem::remove_all(folder);
}

TEST(ShaderSourcesTest, VersionLineIsChosenByDialect) {
    // Searching backwards from position 0 can match only at the very start, where GLSL wants its
    // version line.
    EXPECT_EQ(WithVersion("void main() {}", ShaderDialect::Desktop330, true).rfind("#version 330 core\n", 0), 0u);
    std::string es = WithVersion("void main() {}", ShaderDialect::Es300, true);
    EXPECT_EQ(es.rfind("#version 300 es\n", 0), 0u);
    // GLSL ES gives fragment shaders no default float precision, so the header must declare one.
    EXPECT_NE(es.find("precision highp float;"), std::string::npos);
}

}  // namespace
