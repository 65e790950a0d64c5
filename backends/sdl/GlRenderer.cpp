#include "backends/sdl/GlRenderer.hpp"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>

#include "platform/DevOverlay.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Time.hpp"
#include "platform/render/BlobShadow.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/Sky.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TrailRenderer.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/ui/TextFit.hpp"
#include "platform/ui/UiDrawList.hpp"

namespace pobbin {

// Non-owning pointers, gathered anew for each Draw and used only within it. Without a camera the
// matrix and the eye are not filled in, and the world is not drawn.
struct GlRenderer::Scene3D {
    Camera* camera = nullptr;
    Matrix4 viewProjection;  // the camera's, once the frame is prepared
    Vector3 eye;
    const Light* light = nullptr;
    const Sky* sky = nullptr;
    std::vector<MeshRenderer*> meshes;
    std::vector<SpriteRenderer*> sprites;
    std::vector<BlobShadow*> shadows;
    std::vector<TrailRenderer*> trails;
    std::vector<ParticleSystem*> particles;
};

namespace {

// Stands in when no light was collected; SetLightUniforms then takes the direction from
// DEFAULT_TO_LIGHT.
const Light& DefaultLight() {
    static const Light light;
    return light;
}
// Used wherever the scene has no Sky, also for the fog colour and for the clear colour when there
// is no camera.
const Sky& DefaultSky() {
    static const Sky sky;
    return sky;
}
// The sun's default: from above, a little to the left and from the camera's side.
const Vector3 DEFAULT_TO_LIGHT = Vector3{-0.45f, 1.0f, -0.55f}.Normalized();
// Bands of the sky above the horizon: at twelve the straight pieces stay within a fifth of a
// colour step of the eased curve.
constexpr int SKY_UPPER_BANDS = 12;

MeshInstance MakeInstance(const MeshRenderer& r, const Matrix4& model) {
    MeshInstance inst{};
    std::copy(std::begin(model.m), std::end(model.m), inst.model);
    const Color& c = r.material.color;
    const Color& e = r.material.emission;
    inst.color[0] = c.r;
    inst.color[1] = c.g;
    inst.color[2] = c.b;
    // A material not marked transparent ignores its colour's alpha: 0.5 is sent as 1.
    inst.color[3] = r.material.transparent ? c.a : 1.0f;
    inst.emission[0] = e.r;
    inst.emission[1] = e.g;
    inst.emission[2] = e.b;
    inst.emission[3] = e.a;
    return inst;
}

// The background as the redraw planner compares it from frame to frame.
RedrawPlanner::Background BackgroundOf(bool withSky, const Sky& sky, const Color& clear) {
    // The leading 0 or 1 marks the kind of background, so a plain colour does not compare equal to
    // a sky. The sky's values are left out here, as they do not show.
    if (!withSky) return {0, clear.r, clear.g, clear.b};
    return {1, sky.topColor.r, sky.topColor.g, sky.topColor.b, sky.horizonColor.r, sky.horizonColor.g, sky.horizonColor.b,
            sky.bottomColor.r, sky.bottomColor.g, sky.bottomColor.b, sky.horizon};
}

void Uniform3(ShaderProgram& p, const char* name, const Color& c, float scale = 1) {
    glUniform3f(p.Uniform(name), c.r * scale, c.g * scale, c.b * scale);
}

}  // namespace

GLuint GlRenderer::UiTexture(const UiQuad& quad) {
    // A sprite already uploaded is drawn from its texture without a look at its pixels: a painted
    // one has let them go (see Sprite::ReleasePixels) and would only paint them again.
    if (quad.sprite) {
        auto found = uiTextures_.find(quad.sprite.get());
        if (found != uiTextures_.end() && found->second.texture && !found->second.sprite.expired()) return found->second.texture;
    }
    if (quad.sprite && quad.sprite->hasPixels()) {
        UiSpriteTexture& entry = uiTextures_[quad.sprite.get()];
        if (entry.texture) glDeleteTextures(1, &entry.texture);  // its sprite is gone; this one took its address
        entry.texture = TextureCache::Upload(quad.sprite->width(), quad.sprite->height(), quad.sprite->pixels().data(), true,
                                             textures_.levelsOnProcessor);
        entry.sprite = quad.sprite;
        quad.sprite->ReleasePixels();
        return entry.texture;
    }
    return quad.spriteName.empty() ? textures_.white() : textures_.Get(quad.spriteName);
}

void GlRenderer::DrawUiQuad(const UiQuad& quad, int height) {
    GLuint tex = UiTexture(quad);
    const Color& c = quad.color;
    const auto h = static_cast<float>(height);
    // Leftover vertices that do not complete a triangle are skipped: seven vertices give two
    // triangles. With a height of 720, a point at y = 700 lands 20 pixels below the top.
    for (std::size_t i = 0; i + 2 < quad.triangles.size(); i += 3) {
        TexturedVertex v[3];
        for (int k = 0; k < 3; ++k) {
            const UiVertex& u = quad.triangles[i + static_cast<std::size_t>(k)];
            // The UI model has y and v upwards; the screen pass has y down and pictures stored top row first.
            v[k] = {u.position.x, h - u.position.y, 0, u.uv.x, 1 - u.uv.y, c.r, c.g, c.b, c.a};
        }
        screen_->AddTriangle(v, tex);
    }
}

void GlRenderer::DrawUiText(const UiText& text, int height) {
    const int asked = std::max(4, static_cast<int>(std::lround(text.fontSize)));
    const auto h = static_cast<float>(height);
    float left = text.corners[0].x, right = text.corners[2].x;
    float top = h - text.corners[1].y, bottom = h - text.corners[0].y;
    // A text wider than its rectangle (a longer language) is wrapped or drawn smaller, never cut.
    const TextFit::Result fitted = TextFit::Fit(text.runs, asked, right - left, bottom - top, text.wrap,
                                                [this](const std::string& piece, int size) {
                                                    const auto* t = text_.Get(piece, size);
                                                    return t ? static_cast<float>(t->width) : 0.0f;
                                                });
    const int size = fitted.pixelSize;
    const float lineHeight = static_cast<float>(size) * TextFit::LINE_SPACING;
    const float block = lineHeight * static_cast<float>(fitted.lines.size());
    const int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
    float y = row == 0 ? top : row == 1 ? (top + bottom - block) / 2 : bottom - block;
    for (const TextFit::Line& line : fitted.lines) {
        float x = column == 0 ? left : column == 1 ? (left + right - line.width) / 2 : right - line.width;
        for (const TextRun& p : line.pieces) x += ScreenText(x, y, p.text, size, p.color);
        y += lineHeight;
    }
}

// Keeps the list's order. The screen pass has no depth test, so later commands cover earlier ones.
void GlRenderer::DrawUi(const UiDrawList& list, int height) {
    for (const UiCanvasDraw& canvas : list.canvases) {
        for (const UiDrawCommand& command : canvas.commands) {
            if (const auto* quad = std::get_if<UiQuad>(&command))
                DrawUiQuad(*quad, height);
            else if (const auto* label = std::get_if<UiText>(&command))
                DrawUiText(*label, height);
        }
    }
}

GlRenderer::~GlRenderer() {
    for (auto& [sprite, entry] : uiTextures_)
        if (entry.texture) glDeleteTextures(1, &entry.texture);
    // Released by hand, so the mesh cache goes before the instance buffer it was given.
    meshes_.reset();
    decals_.reset();
    effects_.reset();
    screen_.reset();
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool GlRenderer::Initialise(ShaderDialect dialect) {
    // Building stops at the first program that fails, but the buffers and batches below are
    // created anyway; the caller learns of the failure from the result.
    bool ok = lit_.Build(FindShaderSource("lit"), dialect) && sky_.Build(FindShaderSource("sky"), dialect) &&
              textured_.Build(FindShaderSource("textured"), dialect);
    glGenBuffers(1, &instanceBuffer_);
    // The core profile needs a vertex array bound for a draw call even when no attributes are
    // read, as in DrawSky.
    glGenVertexArrays(1, &emptyVao_);
    meshes_ = std::make_unique<MeshCache>(instanceBuffer_);
    decals_ = std::make_unique<QuadBatch>();
    effects_ = std::make_unique<QuadBatch>();
    screen_ = std::make_unique<QuadBatch>();
    text_.Initialise();
    GlCheck("renderer start-up");
    return ok;
}

void GlRenderer::Collect(Engine& engine, Scene3D& out) {
    out.camera = Camera::main();
    auto scan = [&](Scene& scene) {
        for (SceneObject* o : scene.Objects()) {
            // An inactive object hides its components, and a disabled component is skipped by
            // itself.
            if (!o->activeInHierarchy()) continue;
            for (const auto& c : o->components()) {
                if (!c->isActiveAndEnabled()) continue;
                Component* comp = c.get();
                if (auto* mr = dynamic_cast<MeshRenderer*>(comp)) {
                    if (mr->mesh) out.meshes.push_back(mr);
                } else if (auto* sr = dynamic_cast<SpriteRenderer*>(comp)) {
                    if (!sr->sprite.empty()) out.sprites.push_back(sr);
                } else if (auto* bs = dynamic_cast<BlobShadow*>(comp)) {
                    out.shadows.push_back(bs);
                } else if (auto* tr = dynamic_cast<TrailRenderer*>(comp)) {
                    // Two points are the minimum for a direction: PrepareFlat takes the last
                    // point's direction from the one before it.
                    if (tr->points().size() >= 2) out.trails.push_back(tr);
                } else if (auto* ps = dynamic_cast<ParticleSystem*>(comp)) {
                    if (!ps->particles().empty()) out.particles.push_back(ps);
                } else if (auto* light = dynamic_cast<Light*>(comp)) {
                    if (!out.light) out.light = light;
                } else if (auto* sky = dynamic_cast<Sky*>(comp)) {
                    if (!out.sky) out.sky = sky;
                }
            }
        }
    };
    // The first light and the first sky found win. Loaded scenes come before the persistent one,
    // so its light serves only when they have none.
    for (const auto& scene : engine.loadedScenes()) scan(*scene);
    scan(engine.persistentScene());
}

void GlRenderer::Draw(Engine& engine, int width, int height, float uiScale, float frameSeconds) {
    // The overlay is laid out before anything is drawn, so it shows the counts of the frame before.
    lastStats_ = stats_;
    glViewport(0, 0, width, height);
    Scene3D scene;
    Collect(engine, scene);
    ScreenRegion touched = Prepare(scene, width, height, uiScale, frameSeconds);
    const Sky& sky = scene.sky ? *scene.sky : DefaultSky();
    const bool withSky = scene.camera && scene.camera->clearMode == Camera::ClearMode::Sky;
    const Color clear = scene.camera ? scene.camera->backgroundColor : sky.horizonColor;
    changedShare_ = width <= 0 || height <= 0 ? 0.0f
                                              : static_cast<float>(touched.pixels()) / static_cast<float>(width * height);
    redrawn_ = redraw_.Plan(touched, width, height, BackgroundOf(withSky, sky, clear));
    // Each rectangle is a pass of its own: the scissor keeps the renderer's work to its pixels, and
    // a pass draws only the meshes that reach its rectangle. A frame that draws nothing keeps the
    // last one's counts.
    const std::vector<PixelRect> rects = redrawn_.rects();
    if (!rects.empty()) {
        stats_ = {};
        instancesUploaded_ = false;
    }
    for (const PixelRect& rect : rects) DrawRegion(scene, rect, redrawn_.whole(), withSky, clear, width, height);
    if (!rects.empty()) stats_.passes = static_cast<int>(rects.size());
    CountRedrawn(width, height, frameSeconds);
    decals_->Clear();
    effects_->Clear();
    screen_->Clear();
    text_.EndFrame();
    if (++frames_ % 600 == 0) meshes_->Prune();
#if !defined(POBBIN_WEB) || !defined(NDEBUG)
    // In a browser every glGetError waits for the whole frame to reach the GPU process and back,
    // so an optimised browser build does not ask each frame (its start-up still checks).
    GlCheck("frame");
#endif
}

ScreenRegion GlRenderer::Prepare(Scene3D& scene, int width, int height, float uiScale, float frameSeconds) {
    // Everything is built before anything is drawn: the pixels the frame touches decide how much
    // is drawn again.
    ScreenRegion touched(width, height);
    if (scene.camera) {
        float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
        scene.viewProjection = scene.camera->ProjectionMatrix(aspect) * scene.camera->worldToCameraMatrix();
        scene.eye = scene.camera->transform().position();
        PrepareMeshes(scene, touched);
        PrepareFlat(scene);
        decals_->TriangleTextures(triangleTextures_);
        changes_.AddBatch(decals_->vertices(), triangleTextures_, lastDecals_, touched);
        effects_->TriangleTextures(triangleTextures_);
        changes_.AddBatch(effects_->vertices(), triangleTextures_, lastEffects_, touched);
    }
    PrepareOverlay(height, uiScale, frameSeconds);
    // The interface and the overlay mostly stand still, and where they do the last frame already
    // shows them: only the triangles that moved, changed or came and went need the screen redrawn.
    // Whatever region is redrawn still draws every one of them.
    screen_->TriangleTextures(triangleTextures_);
    SceneChanges::AddScreenBatch(screen_->vertices(), triangleTextures_, lastScreen_, touched);
    return touched;
}

void GlRenderer::DrawRegion(const Scene3D& scene, const PixelRect& rect, bool whole, bool withSky, const Color& clear, int width,
                            int height) {
    // Nothing is drawn outside the rectangle: the last frame's pixels there are already right.
    if (!whole) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(rect.x, rect.y, rect.width, rect.height);
    }
    glClearColor(clear.r, clear.g, clear.b, 1);
    glDepthMask(GL_TRUE);
    glDisable(GL_DITHER);
    // With a sky every pixel is drawn anyway, so only depth needs clearing: one full-screen write
    // less, which software renderers feel.
    glClear(withSky ? GL_DEPTH_BUFFER_BIT : (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));
    if (withSky) DrawSky(scene);
    if (scene.camera) {
        DrawMeshes(scene, whole ? nullptr : &rect);
        DrawFlat(scene.viewProjection, whole ? nullptr : &rect, width, height);
    }
    DrawScreen(width, height, whole ? nullptr : &rect);
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::DrawSky(const Scene3D& scene) {
    const Sky& sky = scene.sky ? *scene.sky : DefaultSky();
    // Drawn first over the whole screen with neither depth test nor depth writes: the cheapest
    // full-screen fill there is, and the world then draws over it against the cleared depth.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    sky_.Use();
    Uniform3(sky_, "uTop", sky.topColor);
    Uniform3(sky_, "uHorizon", sky.horizonColor);
    Uniform3(sky_, "uBottom", sky.bottomColor);
    glUniform1f(sky_.Uniform("uHorizonHeight"), sky.horizon);
    glUniform1f(sky_.Uniform("uUpperBands"), static_cast<float>(SKY_UPPER_BANDS));
    // This vertex array has no attributes, so the shader works from the vertex number and the
    // uniforms. Twelve upper bands make 14 rows, so 28 vertices.
    glBindVertexArray(emptyVao_);
    // One row at the bottom, one at the horizon, then one per upper band: two corners per row.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 2 * (SKY_UPPER_BANDS + 2));
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
}

void GlRenderer::SetLightUniforms(const Scene3D& scene, const Vector3& eye) {
    const Light& light = scene.light ? *scene.light : DefaultLight();
    // A light shines along its forward axis, while the shader is given the direction back towards
    // it, hence the minus.
    Vector3 toLight = scene.light ? (-scene.light->transform().forward()).Normalized() : DEFAULT_TO_LIGHT;
    const Sky& sky = scene.sky ? *scene.sky : DefaultSky();
    glUniform3f(lit_.Uniform("uToLight"), toLight.x, toLight.y, toLight.z);
    Uniform3(lit_, "uLightColor", light.color, light.intensity);
    Uniform3(lit_, "uSkyAmbient", light.skyAmbient);
    Uniform3(lit_, "uGroundAmbient", light.groundAmbient);
    glUniform3f(lit_.Uniform("uCameraPosition"), eye.x, eye.y, eye.z);
    // Fog takes the sky's horizon colour, so the two change together.
    Uniform3(lit_, "uFogColor", sky.horizonColor);
    float farPlane = scene.camera ? scene.camera->farClipPlane : 300;
    // The range starts at a quarter of the far plane: 300 gives 75 to 300.
    glUniform2f(lit_.Uniform("uFogRange"), farPlane * 0.25f, farPlane);
}

void GlRenderer::PrepareMeshes(const Scene3D& scene, ScreenRegion& touched) {
    solid_.clear();
    clear_.clear();
    for (MeshRenderer* r : scene.meshes) {
        GLuint tex = r->material.sprite.empty() ? 0 : textures_.Get(r->material.sprite);
        DrawItem item{r->mesh->id(), tex, r->material.unlit, Vector3::Distance(r->transform().position(), scene.eye), r};
        (r->material.transparent ? clear_ : solid_).push_back(item);
    }
    // Solid ones grouped by what they share, near to far within a group so the depth test spares
    // hidden pixels; see-through ones far to near.
    std::sort(solid_.begin(), solid_.end(), [](const DrawItem& a, const DrawItem& b) {
        return std::tie(a.mesh, a.texture, a.unlit, a.distance) < std::tie(b.mesh, b.texture, b.unlit, b.distance);
    });
    std::sort(clear_.begin(), clear_.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

    instanceData_.clear();
    instanceBoxes_.clear();
    changes_.Begin(ViewOf(scene));
    auto add = [&](const DrawItem& d) {
        Matrix4 model = d.renderer->transform().localToWorldMatrix();
        instanceData_.push_back(MakeInstance(*d.renderer, model));
        ScreenBounds box = ScreenBounds::Whole(touched.width(), touched.height());
        if (const GpuMesh* gpu = meshes_->Get(d.renderer->mesh)) {
            changes_.Add({d.mesh, d.renderer->mesh->version(), d.texture, d.unlit, instanceData_.back(), gpu->boundsMin, gpu->boundsMax});
            box = ScreenBounds(touched.width(), touched.height());
            box.AddBox(scene.viewProjection * model, gpu->boundsMin, gpu->boundsMax);
        }
        instanceBoxes_.push_back(PixelRect::Of(box));
    };
    for (const DrawItem& d : solid_) add(d);
    for (const DrawItem& d : clear_) add(d);
    changes_.End(touched);
}

// Everything besides the meshes themselves that the world's pixels depend on.
SceneChanges::View GlRenderer::ViewOf(const Scene3D& scene) {
    SceneChanges::View view(std::begin(scene.viewProjection.m), std::end(scene.viewProjection.m));
    const Light& light = scene.light ? *scene.light : DefaultLight();
    const Vector3 toLight = scene.light ? -scene.light->transform().forward() : DEFAULT_TO_LIGHT;
    const Sky& sky = scene.sky ? *scene.sky : DefaultSky();
    for (const Color& c : {light.color, light.skyAmbient, light.groundAmbient, sky.horizonColor})
        view.insert(view.end(), {c.r, c.g, c.b});
    view.insert(view.end(), {scene.eye.x, scene.eye.y, scene.eye.z, toLight.x, toLight.y, toLight.z, light.intensity,
                             scene.camera ? scene.camera->farClipPlane : 300});
    return view;
}

void GlRenderer::DrawMeshes(const Scene3D& scene, const PixelRect* pass) {
    if (instanceData_.empty()) return;
    // Once a frame: a buffer filled again between passes makes the driver wait for the last pass.
    if (!instancesUploaded_) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(MeshInstance)), instanceData_.data(),
                     GL_STREAM_DRAW);
        instancesUploaded_ = true;
    }
    lit_.Use();
    glUniformMatrix4fv(lit_.Uniform("uViewProjection"), 1, GL_FALSE, scene.viewProjection.m);
    glUniform1i(lit_.Uniform("uTexture"), 0);
    SetLightUniforms(scene, scene.eye);
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view flips z (left-handed world to right-handed view), which turns windings around.
    glFrontFace(GL_CW);

    auto drawRuns = [&](const std::vector<DrawItem>& items, std::size_t base) {
        for (std::size_t i = 0; i < items.size();) {
            std::size_t j = i + 1;
            while (j < items.size() && items[j].mesh == items[i].mesh && items[j].texture == items[i].texture &&
                   items[j].unlit == items[i].unlit)
                ++j;
            GpuMesh* gpu = meshes_->Get(items[i].renderer->mesh);
            if (gpu) {
                glBindVertexArray(gpu->vao);
                glUniform1f(lit_.Uniform("uUseTexture"), items[i].texture ? 1.0f : 0.0f);
                glUniform1f(lit_.Uniform("uUnlit"), items[i].unlit ? 1.0f : 0.0f);
                glBindTexture(GL_TEXTURE_2D, items[i].texture);
                // The instances of the run that reach the pass, in unbroken stretches.
                for (std::size_t k = i; k < j;) {
                    if (!Reaches(base + k, pass)) {
                        ++k;
                        continue;
                    }
                    std::size_t end = k + 1;
                    while (end < j && Reaches(base + end, pass)) ++end;
                    meshes_->BindInstances(base + k);
                    auto count = static_cast<GLsizei>(end - k);
                    glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr, count);
                    ++stats_.drawCalls;
                    stats_.instances += count;
                    stats_.triangles += gpu->indexCount / 3 * count;
                    k = end;
                }
            }
            i = j;
        }
    };
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    drawRuns(solid_, 0);
    if (!clear_.empty()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        drawRuns(clear_, solid_.size());
        glDepthMask(GL_TRUE);
    }
    glBindVertexArray(0);
}

bool GlRenderer::Reaches(std::size_t instance, const PixelRect* pass) const { return !pass || instanceBoxes_[instance].Overlaps(*pass); }

// Builds shadows and sprites into decals_, trails and particles into effects_. They are kept apart
// because DrawFlat shifts the depth of the first group only.
void GlRenderer::PrepareFlat(const Scene3D& scene) {
    const Vector3& eye = scene.eye;
    const Camera& camera = *scene.camera;
    GLuint blob = textures_.Get("blob");
    for (const BlobShadow* s : scene.shadows) {
        Matrix4 m = s->transform().localToWorldMatrix();
        // A unit square in the object's own x-z plane; position, rotation and scale come from its
        // matrix.
        Vector3 p[4] = {m.MultiplyPoint({-0.5f, 0, -0.5f}), m.MultiplyPoint({0.5f, 0, -0.5f}), m.MultiplyPoint({0.5f, 0, 0.5f}),
                        m.MultiplyPoint({-0.5f, 0, 0.5f})};
        decals_->AddQuad(p, 0, 0, 1, 1, s->color, blob);
    }
    for (const SpriteRenderer* s : scene.sprites) {
        Matrix4 m = s->transform().localToWorldMatrix();
        float hx = s->size.x / 2, hy = s->size.y / 2;
        Vector3 p[4] = {m.MultiplyPoint({-hx, -hy, 0}), m.MultiplyPoint({hx, -hy, 0}), m.MultiplyPoint({hx, hy, 0}), m.MultiplyPoint({-hx, hy, 0})};
        // Images are stored from the top row down; v = 1 is the picture's top.
        float u0 = s->flipX ? 1.0f : 0.0f, u1 = 1 - u0;
        // Flipping exchanges the two ends: v runs from 1 to 0 normally and from 0 to 1 when
        // flipped.
        float v0 = s->flipY ? 0.0f : 1.0f, v1 = 1 - v0;
        decals_->AddQuad(p, u0, v0, u1, v1, s->color, textures_.Get(s->sprite));
    }

    const double now = Time::time;
    GLuint white = textures_.white();
    for (const TrailRenderer* t : scene.trails) {
        const auto& pts = t->points();
        // Works out the ribbon's two edge points and its colour at point i, using the direction to
        // the next point or, at the end, from the previous one.
        auto frame = [&](std::size_t i, Vector3& left, Vector3& right, Color& color) {
            Vector3 dir = (i + 1 < pts.size() ? pts[i + 1].position - pts[i].position : pts[i].position - pts[i - 1].position);
            // At right angles to both the trail and the line to the eye, so the ribbon turns its
            // flat side to the viewer.
            Vector3 side = Vector3::Cross(dir, eye - pts[i].position).Normalized();
            // The share of the point's life that has passed, from 0 to 1. With a time of 2, a
            // point half a second old gives 0.25, and a width going from 0.4 to 0 is then 0.3. A
            // time of zero or less counts as the end.
            float f = t->time > 0 ? static_cast<float>(std::clamp((now - pts[i].time) / t->time, 0.0, 1.0)) : 1.0f;
            float w = t->startWidth + (t->endWidth - t->startWidth) * f;
            color = Color::LerpUnclamped(t->startColor, t->endColor, f);
            left = pts[i].position - side * (w / 2);
            right = pts[i].position + side * (w / 2);
        };
        // Neighbouring pieces compute the same edge for the point they share, so no gap opens
        // between them.
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            Vector3 l0, r0, l1, r1;
            Color c0, c1;
            frame(i, l0, r0, c0);
            frame(i + 1, l1, r1, c1);
            TexturedVertex v[4] = {{l0.x, l0.y, l0.z, 0, 0, c0.r, c0.g, c0.b, c0.a}, {r0.x, r0.y, r0.z, 1, 0, c0.r, c0.g, c0.b, c0.a},
                                   {r1.x, r1.y, r1.z, 1, 1, c1.r, c1.g, c1.b, c1.a}, {l1.x, l1.y, l1.z, 0, 1, c1.r, c1.g, c1.b, c1.a}};
            effects_->Add(v, white);
        }
    }
    // Particle quads are spanned by the camera's own axes, so they face it whichever way it turns.
    Vector3 right = camera.transform().right(), up = camera.transform().up();
    for (const ParticleSystem* ps : scene.particles) {
        GLuint tex = textures_.Get(ps->sprite);
        BlendMode blend = ps->additive ? BlendMode::Additive : BlendMode::Alpha;
        for (const ParticleSystem::Particle& p : ps->particles()) {
            float h = ps->SizeOf(p) / 2;
            Vector3 q[4] = {p.position - right * h - up * h, p.position + right * h - up * h, p.position + right * h + up * h,
                            p.position - right * h + up * h};
            effects_->AddQuad(q, 0, 0, 1, 1, ps->ColorOf(p), tex, blend);
        }
    }
}

void GlRenderer::DrawFlat(const Matrix4& viewProjection, const PixelRect* pass, int width, int height) {
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    // Shadows and icons lie on block faces: pull them towards the eye so they never fight the face.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-2, -4);
    stats_.drawCalls += decals_->Flush(textured_, viewProjection, pass, width, height);
    glDisable(GL_POLYGON_OFFSET_FILL);
    stats_.drawCalls += effects_->Flush(textured_, viewProjection, pass, width, height);
    glDepthMask(GL_TRUE);
}

void GlRenderer::ScreenRect(float x, float y, float w, float h, const Color& color, GLuint texture) {
    // The corners start at the lower left; y grows downwards here, so y + h is the lower edge.
    Vector3 p[4] = {{x, y + h, 0}, {x + w, y + h, 0}, {x + w, y, 0}, {x, y, 0}};
    screen_->AddQuad(p, 0, 1, 1, 0, color, texture ? texture : textures_.white());
}

// Returns the width drawn, which DrawUiText adds to x to place the next piece. Text without a
// texture draws nothing and advances by 0.
float GlRenderer::ScreenText(float x, float y, std::string_view text, int pixelSize, const Color& color) {
    const TextRenderer::Texture* tex = text_.Get(text, pixelSize);
    if (!tex) return 0;
    ScreenRect(x, y, static_cast<float>(tex->width), static_cast<float>(tex->height), color, tex->id);
    return static_cast<float>(tex->width);
}

// For the overlay: the smoothed share of the screen each frame redraws and how many frames a second
// show anything new (a still screen shows none).
void GlRenderer::CountRedrawn(int width, int height, float frameSeconds) {
    const float share = redrawn_.empty() || width <= 0 || height <= 0
                            ? 0.0f
                            : static_cast<float>(redrawn_.pixels()) / static_cast<float>(width * height);
    redrawnShare_ += (share - redrawnShare_) * 0.1f;
    presentedCount_ += !redrawn_.empty();
    countedSeconds_ += std::max(frameSeconds, 0.0f);
    if (countedSeconds_ >= 1) {
        presentedPerSecond_ = static_cast<float>(presentedCount_) / countedSeconds_;
        presentedCount_ = 0;
        countedSeconds_ = 0;
    }
}

void GlRenderer::PrepareOverlay(int height, float uiScale, float frameSeconds) {
    if (frameSeconds > 0) smoothedFrame_ += (frameSeconds - smoothedFrame_) * 0.1f;
    DrawUi(CollectUiDrawList(Engine::HasCurrent() ? &Engine::Current().translations() : nullptr), height);
    if (DevOverlay::visible()) {
        const int size = static_cast<int>(std::lround(15 * uiScale));
        const float line = static_cast<float>(size) * 1.35f, pad = 8 * uiScale;
        char head[96];
        std::snprintf(head, sizeof head, "frame %.2f ms (%.0f fps)", smoothedFrame_ * 1000, smoothedFrame_ > 0 ? 1 / smoothedFrame_ : 0.0f);
        char counts[96];
        std::snprintf(counts, sizeof counts, "draw calls %d, instances %d, triangles %d, passes %d", lastStats_.drawCalls,
                      lastStats_.instances, lastStats_.triangles, lastStats_.passes);
        char redrawn[96];
        std::snprintf(redrawn, sizeof redrawn, "redrawn %.0f %% of the screen, %.0f frames shown a second", redrawnShare_ * 100,
                      presentedPerSecond_);
        std::vector<std::string> lines = {head, counts, redrawn};
        for (const auto& [key, text] : DevOverlay::Lines()) lines.push_back(key + ": " + text);
        float panelWidth = 0;
        for (const std::string& l : lines)
            if (const auto* t = text_.Get(l, size)) panelWidth = std::max(panelWidth, static_cast<float>(t->width));
        ScreenRect(pad, pad, panelWidth + 2 * pad, line * static_cast<float>(lines.size()) + pad, Color(0.05f, 0.07f, 0.12f, 0.72f));
        float y = pad * 1.5f;
        for (const std::string& l : lines) {
            ScreenText(pad * 2, y, l, size, Color(0.95f, 0.97f, 1.0f));
            y += line;
        }
    }
}

void GlRenderer::DrawScreen(int width, int height, const PixelRect* pass) {
    if (screen_->empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    Matrix4 ortho = Matrix4::Orthographic(0, static_cast<float>(width), static_cast<float>(height), 0, -1, 1);
    stats_.drawCalls += screen_->Flush(textured_, ortho, pass, width, height);
}

}  // namespace pobbin
