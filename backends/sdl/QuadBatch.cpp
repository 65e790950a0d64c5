/*
 * Quads and triangles are appended to one CPU list of plain triangles, while runs_ notes which
 * stretch uses which texture and blend mode. Flush uploads the list once, draws it run by run and
 * empties it. Only the last run is ever extended, which keeps the submission order that blending
 * depends on.
 */
#include "backends/sdl/QuadBatch.hpp"

#include <cstddef>

#include "backends/sdl/ShaderProgram.hpp"

namespace pobbin {

QuadBatch::QuadBatch() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(TexturedVertex);
    glEnableVertexAttribArray(0);
    // The vertex array remembers the buffer and layout set here, so Flush can refill vbo_ without
    // describing it again.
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
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    vertices_.insert(vertices_.end(), {c[0], c[1], c[2], c[0], c[2], c[3]});
    // Two quads with texture 7 and then one with texture 9 give runs of first 0, count 12 and
    // first 12, count 6: two draw calls.
    if (!runs_.empty() && runs_.back().texture == texture && runs_.back().blend == blend)
        runs_.back().count += 6;
    else
        runs_.push_back({texture, blend, first, 6});
}

void QuadBatch::AddTriangle(const TexturedVertex c[3], GLuint texture, BlendMode blend) {
    auto first = static_cast<GLsizei>(vertices_.size());
    vertices_.insert(vertices_.end(), {c[0], c[1], c[2]});
    if (!runs_.empty() && runs_.back().texture == texture && runs_.back().blend == blend)
        runs_.back().count += 3;
    else
        runs_.push_back({texture, blend, first, 3});
}

void QuadBatch::AddQuad(const Vector3 p[4], float u0, float v0, float u1, float v1, const Color& color, GLuint texture,
                        BlendMode blend) {
    // Pairs u0, v0 with the bottom-left corner and goes round in the same order as p.
    const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    TexturedVertex corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = {p[i].x, p[i].y, p[i].z, uv[i][0], uv[i][1], color.r, color.g, color.b, color.a};
    Add(corners, texture, blend);
}

int QuadBatch::Flush(ShaderProgram& program, const Matrix4& viewProjection) {
    if (vertices_.empty()) return 0;
    program.Use();
    glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
    glUniform1i(program.Uniform("uTexture"), 0);
    // The sampler reads unit 0, so that unit must be active before the loop binds textures.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(TexturedVertex)), vertices_.data(), GL_STREAM_DRAW);
    int calls = 0;
    for (const Run& run : runs_) {
        // Alpha runs blend the alpha channel with its own factors so that coverage builds up: 0.5
        // over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where scaling the source by its own alpha would
        // give 0.5.
        if (run.blend == BlendMode::Additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
        ++calls;
    }
    // Leaves alpha blending set for later drawing even when the last run was additive.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(0);
    Clear();
    return calls;
}

void QuadBatch::Clear() {
    vertices_.clear();
    runs_.clear();
}

void QuadBatch::TriangleTextures(std::vector<GLuint>& out) const {
    out.clear();
    // Runs are whole triangles laid end to end.
    for (const Run& run : runs_) out.insert(out.end(), static_cast<std::size_t>(run.count) / 3, run.texture);
}

}  // namespace pobbin
