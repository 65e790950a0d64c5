#include "backends/sdl/ShaderSources.hpp"

namespace pobbin {

namespace {

// Lit meshes, drawn instanced: one model matrix and one colour pair per instance. The light is
// worked out per vertex: block faces are flat and evenly lit anyway, the bevels and round shapes
// carry enough corners, and the software renderer gets a fragment stage of a few instructions.
const char* LIT_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in float aTint;
layout(location = 5) in vec4 iModel0;
layout(location = 6) in vec4 iModel1;
layout(location = 7) in vec4 iModel2;
layout(location = 8) in vec4 iModel3;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iEmission;

uniform mat4 uViewProjection;
uniform float uUnlit;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;

out vec2 vUv;
out vec4 vColor;

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Blocks may be scaled unevenly: for a rotation-and-scale matrix the inverse transpose is the
    // matrix divided by each axis's squared scale, which is far cheaper than inverting per vertex.
    mat3 m3 = mat3(model);
    vec3 scale2 = vec3(dot(m3[0], m3[0]), dot(m3[1], m3[1]), dot(m3[2], m3[2]));
    vec3 n = normalize(m3 * (aNormal / max(scale2, vec3(1e-8))));
    vec4 albedo = vec4(aColor.rgb * mix(vec3(1.0), iColor.rgb, aTint), aColor.a * iColor.a);
    vec3 color = albedo.rgb;
    if (uUnlit < 0.5) {
        vec3 toEye = normalize(uCameraPosition - world.xyz);
        // Soft light: a two-tone ambient plus a wrapped sun, so no face turns black.
        vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
        float wrapped = clamp((dot(n, uToLight) + 0.35) / 1.35, 0.0, 1.0);
        vec3 halfway = normalize(uToLight + toEye);
        float shine = pow(max(dot(n, halfway), 0.0), 24.0) * 0.16;
        float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.1;
        color = color * (ambient + uLightColor * wrapped) + uLightColor * shine + vec3(rim);
    }
    color += iEmission.rgb * iEmission.a;
    float fog = clamp((length(uCameraPosition - world.xyz) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    vColor = vec4(mix(color, uFogColor, fog * fog), albedo.a);
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// No discard here: it would turn off the early depth test of the whole pass.
const char* LIT_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uUseTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 color = vColor;
    if (uUseTexture > 0.5) color *= texture(uTexture, vUv);
    fragColor = color;
}
)";

// The sky: a strip of bands over the whole screen with the gradient worked out per corner. The
// lower part is a straight blend, so one band is exact; the eased upper part is split into
// SKY_UPPER_BANDS bands, closer than a colour step apart. The fragment stage only passes the
// blended colour on, which keeps the cost of the screen's biggest surface at its minimum.
const char* SKY_VERTEX = R"(
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uHorizonHeight;
uniform float uUpperBands;
out vec3 vColor;
void main() {
    float row = float(gl_VertexID / 2);
    float side = float(gl_VertexID - (gl_VertexID / 2) * 2);
    float mid = clamp(uHorizonHeight, 0.01, 0.99);
    float h = row < 0.5 ? 0.0 : mid + (1.0 - mid) * (row - 1.0) / uUpperBands;
    vec3 color;
    if (row < 1.5) {
        color = row < 0.5 ? uBottom : uHorizon;
    } else {
        float t = (h - mid) / (1.0 - mid);
        color = mix(uHorizon, uTop, 1.0 - (1.0 - t) * (1.0 - t));
    }
    vColor = color;
    gl_Position = vec4(side * 2.0 - 1.0, h * 2.0 - 1.0, 1.0, 1.0);
}
)";

const char* SKY_FRAGMENT = R"(
in vec3 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(vColor, 1.0);
}
)";

// Textured, coloured triangles built on the CPU: sprites, shadows, trails, particles, text, panels.
const char* TEXTURED_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* TEXTURED_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 color = vColor * texture(uTexture, vUv);
    if (color.a < 0.004) discard;
    fragColor = color;
}
)";

}  // namespace

const std::vector<ShaderSource>& AllShaderSources() {
    static const std::vector<ShaderSource> sources = {
        {"lit", LIT_VERTEX, LIT_FRAGMENT},
        {"sky", SKY_VERTEX, SKY_FRAGMENT},
        {"textured", TEXTURED_VERTEX, TEXTURED_FRAGMENT},
    };
    return sources;
}

const ShaderSource& FindShaderSource(const std::string& name) {
    for (const ShaderSource& s : AllShaderSources())
        if (s.name == name) return s;
    return AllShaderSources().front();
}

std::string WithVersion(const std::string& body, ShaderDialect dialect, bool fragment) {
    if (dialect == ShaderDialect::Desktop330) return "#version 330 core\n" + body;
    std::string head = "#version 300 es\nprecision highp float;\n";
    if (fragment) head += "precision mediump sampler2D;\n";
    return head + body;
}

}  // namespace pobbin
