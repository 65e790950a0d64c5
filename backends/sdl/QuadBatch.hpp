#pragma once
#include <vector>

#include "backends/sdl/Gl.hpp"
#include "backends/sdl/ScreenRegion.hpp"
#include "platform/Color.hpp"
#include "platform/Matrix4.hpp"
#include "platform/Vector3.hpp"

namespace pobbin {

class ShaderProgram;

struct TexturedVertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
};

enum class BlendMode { Alpha, Additive };

// Textured quads built on the CPU each frame (sprites, shadows, trails, particles, text, panels),
// streamed in one buffer and drawn in submission order, one draw call per run of the same texture
// and blend mode.
class QuadBatch {
public:
    QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;
    ~QuadBatch();

    // Corners in order bottom-left, bottom-right, top-right, top-left.
    void Add(const TexturedVertex corners[4], GLuint texture, BlendMode blend = BlendMode::Alpha);
    void AddQuad(const Vector3 corners[4], float u0, float v0, float u1, float v1, const Color& color, GLuint texture,
                 BlendMode blend = BlendMode::Alpha);
    void AddTriangle(const TexturedVertex corners[3], GLuint texture, BlendMode blend = BlendMode::Alpha);
    bool empty() const { return vertices_.empty(); }
    const std::vector<TexturedVertex>& vertices() const { return vertices_; }
    // Fills out with the texture each triangle is drawn with, in order (reusing its storage).
    void TriangleTextures(std::vector<GLuint>& out) const;
    // Drops what was added without drawing it.
    void Clear();
    // Draws everything added since the last Clear (a frame drawn in several passes draws it in
    // each); returns the number of draw calls. A pass over part of the screen (pass, in drawable
    // pixels of a width x height drawable) draws only the triangles that reach it.
    int Flush(ShaderProgram& program, const Matrix4& viewProjection, const PixelRect* pass = nullptr, int width = 0, int height = 0);

private:
    struct Run {
        GLuint texture;
        BlendMode blend;
        GLsizei first;
        GLsizei count;
    };
    void PlaceTriangles(const Matrix4& viewProjection, int width, int height);
    bool Reaches(std::size_t triangle, const PixelRect& pass) const;

    std::vector<TexturedVertex> vertices_;
    std::vector<Run> runs_;
    std::vector<PixelRect> places_;  // where each triangle lands, once a partial pass needs it
    bool placed_ = false;
    GLuint vao_ = 0, vbo_ = 0;
    bool uploaded_ = false;  // the buffer holds vertices_
};

}  // namespace pobbin
