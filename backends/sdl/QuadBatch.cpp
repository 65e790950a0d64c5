/*
 * Collects triangles in a CPU-side list, grouped into runs of equal texture and blend mode, and
 * draws them from one vertex buffer. Adding only appends to the lists; the upload waits for the
 * first Flush after a change, and later passes reuse the buffer. For a partial pass, each
 * triangle's pixel rectangle is worked out once and then used to skip those outside the pass.
 * Flush keeps the contents, so Clear has to be called before the next frame's triangles are added.
 */
#include "backends/sdl/QuadBatch.hpp"

#include <cstddef>

#include "backends/sdl/ShaderProgram.hpp"

namespace pobbin {

QuadBatch::QuadBatch() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // The attribute pointers below record the buffer bound at that moment in the vertex array, so
    // drawing later needs only the vertex array bound.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(TexturedVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(TexturedVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(TexturedVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(TexturedVertex, r)));
    glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void QuadBatch::Add(const TexturedVertex c[4], GLuint texture, BlendMode blend) {
    auto first = static_cast<GLsizei>(vertices_.size());
    uploaded_ = placed_ = false;
    // The quad is split along the diagonal from corner 0 to corner 2, and both triangles keep the
    // winding of the corners.
    vertices_.insert(vertices_.end(), {c[0], c[1], c[2], c[0], c[2], c[3]});
    // Only the last run may grow. Joining an earlier one would change the drawing order, so
    // textures 5, 7, 5 make three runs.
    if (!runs_.empty() && runs_.back().texture == texture && runs_.back().blend == blend)
        runs_.back().count += 6;
    else
        runs_.push_back({texture, blend, first, 6});
}

void QuadBatch::AddTriangle(const TexturedVertex c[3], GLuint texture, BlendMode blend) {
    auto first = static_cast<GLsizei>(vertices_.size());
    uploaded_ = placed_ = false;
    vertices_.insert(vertices_.end(), {c[0], c[1], c[2]});
    if (!runs_.empty() && runs_.back().texture == texture && runs_.back().blend == blend)
        runs_.back().count += 3;
    else
        runs_.push_back({texture, blend, first, 3});
}

void QuadBatch::AddQuad(const Vector3 p[4], float u0, float v0, float u1, float v1, const Color& color, GLuint texture,
                        BlendMode blend) {
    const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    TexturedVertex corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = {p[i].x, p[i].y, p[i].z, uv[i][0], uv[i][1], color.r, color.g, color.b, color.a};
    Add(corners, texture, blend);
}

int QuadBatch::Flush(ShaderProgram& program, const Matrix4& viewProjection, const PixelRect* pass, int width, int height) {
    if (vertices_.empty()) return 0;
    // The rectangles stay valid until the contents change, so partial passes over the same
    // contents must share one view-projection and one drawable size.
    if (pass && !placed_) PlaceTriangles(viewProjection, width, height);
    program.Use();
    glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
    glUniform1i(program.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    // Once a frame: a buffer filled again between passes makes the driver wait for the last pass.
    if (!uploaded_) {
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(TexturedVertex)), vertices_.data(), GL_STREAM_DRAW);
        uploaded_ = true;
    }
    int calls = 0;
    for (const Run& run : runs_) {
        if (run.blend == BlendMode::Additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // The texture is bound only once a triangle of the run reaches the pass, so a run wholly
        // outside it costs no bind.
        bool bound = false;
        // The run's triangles that reach the pass, in unbroken stretches: a software renderer
        // pays for every triangle it is handed, even those the scissor then throws away.
        const auto firstTriangle = static_cast<std::size_t>(run.first / 3), end = firstTriangle + static_cast<std::size_t>(run.count / 3);
        for (std::size_t t = firstTriangle; t < end;) {
            if (pass && !Reaches(t, *pass)) {
                ++t;
                continue;
            }
            // If only triangle 2 of a run of 0 to 5 misses the pass, this draws 0 to 1 and then 3
            // to 5, in two calls. Without a pass the whole run is one stretch.
            std::size_t stretch = t + 1;
            while (stretch < end && (!pass || Reaches(stretch, *pass))) ++stretch;
            if (!bound) glBindTexture(GL_TEXTURE_2D, run.texture);
            bound = true;
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(3 * t), static_cast<GLsizei>(3 * (stretch - t)));
            ++calls;
            t = stretch;
        }
    }
    // Leaves ordinary alpha blending set for whatever is drawn next, even when the last run was
    // additive.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(0);
    return calls;
}

// Stores one rectangle per triangle in list order, so places_[t] belongs to the vertices from 3 *
// t on, the index Reaches is given.
void QuadBatch::PlaceTriangles(const Matrix4& viewProjection, int width, int height) {
    places_.clear();
    for (std::size_t v = 0; v + 2 < vertices_.size(); v += 3) {
        ScreenBounds box(width, height);
        for (std::size_t k = v; k < v + 3; ++k) box.AddWorldPoint(viewProjection, {vertices_[k].x, vertices_[k].y, vertices_[k].z});
        places_.push_back(PixelRect::Of(box));
    }
    placed_ = true;
}

bool QuadBatch::Reaches(std::size_t triangle, const PixelRect& pass) const { return places_[triangle].Overlaps(pass); }

void QuadBatch::Clear() {
    vertices_.clear();
    runs_.clear();
    uploaded_ = placed_ = false;
}

// Entry t of out belongs to the three vertices from 3 * t on in vertices(), so the two lists can
// be walked side by side.
void QuadBatch::TriangleTextures(std::vector<GLuint>& out) const {
    out.clear();
    // Runs are whole triangles laid end to end.
    for (const Run& run : runs_) out.insert(out.end(), static_cast<std::size_t>(run.count) / 3, run.texture);
}

}  // namespace pobbin
