#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "backends/sdl/Gl.hpp"
#include "backends/sdl/MeshCache.hpp"
#include "backends/sdl/QuadBatch.hpp"
#include "backends/sdl/RedrawPlanner.hpp"
#include "backends/sdl/SceneChanges.hpp"
#include "backends/sdl/ShaderProgram.hpp"
#include "backends/sdl/TextRenderer.hpp"
#include "backends/sdl/TextureCache.hpp"
#include "platform/Matrix4.hpp"

namespace pobbin {

class Engine;
class Camera;
class Light;
class Sky;
class MeshRenderer;
class SpriteRenderer;
class BlobShadow;
class TrailRenderer;
class ParticleSystem;
class Sprite;
struct UiDrawList;
struct UiQuad;
struct UiText;

struct RenderStats {
    int drawCalls = 0;
    int instances = 0;
    int triangles = 0;
    int passes = 0;  // how many rectangles of the screen the frame was drawn in (0: none)
};

// Draws every visible renderer of the loaded scenes (and the persistent one) from the main camera:
// sky, solid meshes in instanced batches, see-through meshes back to front, shadows and icons,
// trails and particles, then the screen overlay. Everything is gathered before anything is drawn,
// so where the back buffer keeps its pixels between frames (the backend allows it) only the part
// of the screen where something was or is drawn is drawn again (see RedrawPlanner).
class GlRenderer {
public:
    GlRenderer() = default;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer();

    bool Initialise(ShaderDialect dialect);
    // width and height in drawable pixels; uiScale is drawable pixels per window point.
    void Draw(Engine& engine, int width, int height, float uiScale, float frameSeconds);

    // The counts of the last frame that drew anything, for one of its passes.
    const RenderStats& stats() const { return stats_; }

    // Partial frames are only allowed where the backend can show part of the back buffer and
    // leaves the rest of it as it was.
    void AllowPartialRedraw(bool allowed) { redraw_.SetAllowed(allowed); }
    // On a software renderer: see TextureCache::Upload.
    void MakePictureLevelsOnProcessor(bool on) { textures_.levelsOnProcessor = on; }
    bool partialRedrawAllowed() const { return redraw_.allowed(); }
    // The next frame is drawn whole (the window was exposed, restored or changed).
    void RedrawWhole() { redraw_.RedrawWhole(); }
    // What the last frame drew again: the whole drawable, a part of it, or nothing.
    const ScreenRegion& redrawnRegion() const { return redrawn_; }
    // The share of the screen the last frame's changes covered, whether or not it was drawn whole.
    float changedShare() const { return changedShare_; }
    TextRenderer& text() { return text_; }

    // Screen-space drawing in drawable pixels from the top-left, on top of the scene. The UI draw
    // list goes through these; so does the developer overlay.
    void ScreenRect(float x, float y, float w, float h, const Color& color, GLuint texture = 0);
    // Returns the width drawn, in pixels.
    float ScreenText(float x, float y, std::string_view text, int pixelSize, const Color& color);

    // The user interface's draw list, in screen pixels from the lower-left (as the UI model gives it).
    void DrawUi(const UiDrawList& list, int height);

private:
    struct Scene3D;
    struct DrawItem {
        std::uint64_t mesh;
        GLuint texture;
        bool unlit;
        float distance;
        MeshRenderer* renderer;
    };
    void DrawUiQuad(const UiQuad& quad, int height);
    void DrawUiText(const UiText& text, int height);
    GLuint UiTexture(const UiQuad& quad);
    void Collect(Engine& engine, Scene3D& out);
    void DrawSky(const Scene3D& scene);
    ScreenRegion Prepare(Scene3D& scene, int width, int height, float uiScale, float frameSeconds);
    void DrawRegion(const Scene3D& scene, const PixelRect& rect, bool whole, bool withSky, const Color& clear, int width, int height);
    void PrepareMeshes(const Scene3D& scene, ScreenRegion& touched);
    static SceneChanges::View ViewOf(const Scene3D& scene);
    void CountRedrawn(int width, int height, float frameSeconds);
    // pass: the rectangle a partial pass draws (null: the whole screen).
    void DrawMeshes(const Scene3D& scene, const PixelRect* pass);
    bool Reaches(std::size_t instance, const PixelRect* pass) const;
    void PrepareFlat(const Scene3D& scene);
    void DrawFlat(const Matrix4& viewProjection, const PixelRect* pass, int width, int height);
    void PrepareOverlay(int height, float uiScale, float frameSeconds);
    void DrawScreen(int width, int height, const PixelRect* pass);
    void SetLightUniforms(const Scene3D& scene, const Vector3& eye);

    ShaderProgram lit_, sky_, textured_;
    std::unique_ptr<MeshCache> meshes_;
    // Shadows and icons lying on faces; trails and particles; the screen overlay.
    std::unique_ptr<QuadBatch> decals_, effects_, screen_;
    TextureCache textures_;
    TextRenderer text_;
    GLuint instanceBuffer_ = 0;
    GLuint emptyVao_ = 0;
    std::vector<MeshInstance> instanceData_;
    std::vector<PixelRect> instanceBoxes_;  // where each instance lands on screen, in instanceData_'s order
    bool instancesUploaded_ = false;
    std::vector<DrawItem> solid_, clear_;
    RedrawPlanner redraw_;
    ScreenRegion redrawn_;
    struct UiSpriteTexture {
        std::weak_ptr<const Sprite> sprite;
        GLuint texture = 0;
    };
    std::unordered_map<const Sprite*, UiSpriteTexture> uiTextures_;
    RenderStats stats_, lastStats_;
    SceneChanges changes_;
    // The batches as the last frame drew them, to find what changed in them.
    SceneChanges::Triangles lastDecals_, lastEffects_, lastScreen_;
    std::vector<GLuint> triangleTextures_;  // scratch: a batch's textures this frame
    float smoothedFrame_ = 1.0f / 60;
    float redrawnShare_ = 0, presentedPerSecond_ = 0, countedSeconds_ = 0;
    float changedShare_ = 1;
    int presentedCount_ = 0;
    long frames_ = 0;
};

}  // namespace pobbin
