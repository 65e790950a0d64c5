/*
 * Draws an object tree into a Bitmap on the CPU. Gather turns the tree's mesh and sprite renderers
 * into parts placed in the root's local space; Paint projects parts onto an enlarged canvas, fills
 * their triangles with a depth test and averages the result down to the asked size. The view's
 * eye, aim and light direction are used in the same space as the parts, so for gathered parts they
 * are relative to the root. Solid meshes must be painted first, because they write the depth that
 * blended parts are tested against.
 */
#include "platform/render/MeshPainter.hpp"

#include <algorithm>
#include <cmath>

#include "platform/SceneObject.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SpriteLibrary.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace pobbin {

namespace {

// Canvas pixels per picture pixel along each axis; painting work and canvas memory grow with its
// square.
constexpr int SUPERSAMPLE = 2;
// Nearest depth that is drawn. It also keeps 1 / depth finite and positive in Project.
constexpr float NEAR = 0.05f;

// A corner after projection: pixel place, 1 / depth, and what is spread across the triangle.
struct Corner {
    float x = 0, y = 0, invDepth = 0;
    Color color;
    float u = 0, v = 0;
};

// Premultiplied colour and the nearest 1 / depth of each pixel.
struct Canvas {
    int width, height;
    std::vector<Color> pixels;
    // Starts at 0, which stands for infinitely far, so anything projected is nearer. Larger values
    // are closer to the eye.
    std::vector<float> depth;
    Canvas(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), Color::Clear()), depth(static_cast<std::size_t>(w * h), 0) {}
};

// The eye's frame: right, up and forward, the way a camera object looking at the aim holds them.
struct Eye {
    Vector3 position, right, up, forward;
    float focal;  // pixels per unit of sideways offset at depth 1
    float cx, cy;
};

Eye EyeOf(const MeshPainter::View& view, int width, int height) {
    Eye e;
    e.position = view.eye;
    e.forward = (view.aim - view.eye).Normalized();
    // The view must not look straight up or down, because the cross product with up is then zero
    // and gives no right axis.
    e.right = Vector3::Cross(Vector3::Up(), e.forward).Normalized();
    e.up = Vector3::Cross(e.forward, e.right);
    // Dividing by 360 instead of 180 gives half the angle in radians. A 90 degree view on a canvas
    // 200 high has a focal of 100 / tan(45 degrees) = 100 pixels.
    e.focal = static_cast<float>(height) / 2 / std::tan(view.fieldOfView * 3.14159265f / 360);
    e.cx = static_cast<float>(width) / 2;
    e.cy = static_cast<float>(height) / 2;
    return e;
}

bool Project(const Eye& e, const Vector3& world, Corner& out) {
    const Vector3 d = world - e.position;
    // Depth is measured along the view direction, not as distance to the eye, so flat surfaces
    // facing the eye keep one depth. A point nearer than NEAR leaves the corner unset.
    const float depth = Vector3::Dot(d, e.forward);
    if (depth < NEAR) return false;
    out.invDepth = 1 / depth;
    out.x = e.cx + Vector3::Dot(d, e.right) * e.focal * out.invDepth;
    // Subtracted because canvas rows count downwards. With a focal of 100, a point 1 above the
    // axis at depth 2 lands 50 pixels above the centre.
    out.y = e.cy - Vector3::Dot(d, e.up) * e.focal * out.invDepth;
    return true;
}

// The window's lit shader, worked out per corner as it does (without fog: a picture is close).
Color Lit(const MeshPainter::View& view, const Vector3& position, const Vector3& n, Color albedo) {
    const Vector3 toEye = (view.eye - position).Normalized();
    // Blends the ambient by facing: 1 for a normal pointing up (all sky), 0 for down (all ground),
    // 0.5 for an upright wall.
    const float up = n.y * 0.5f + 0.5f;
    // Light reaches a little past the edge of the lit side: a surface side-on to the light still
    // gets 0.35 / 1.35, about 0.26, and it fades to 0 where the dot product is -0.35.
    const float wrapped = std::clamp((Vector3::Dot(n, view.toLight) + 0.35f) / 1.35f, 0.0f, 1.0f);
    const float shine = std::pow(std::max(Vector3::Dot(n, (view.toLight + toEye).Normalized()), 0.0f), 24.0f) * 0.16f;
    const float rim = std::pow(1 - std::max(Vector3::Dot(n, toEye), 0.0f), 3.0f) * 0.1f;
    // Shine and rim are added without the albedo, so they show on black surfaces too. The sum may
    // pass 1; Fill clamps it.
    auto channel = [&](float a, float sky, float ground, float light) {
        const float ambient = ground + (sky - ground) * up;
        return a * (ambient + light * view.intensity * wrapped) + light * view.intensity * shine + rim;
    };
    return {channel(albedo.r, view.skyAmbient.r, view.groundAmbient.r, view.lightColor.r),
            channel(albedo.g, view.skyAmbient.g, view.groundAmbient.g, view.lightColor.g),
            channel(albedo.b, view.skyAmbient.b, view.groundAmbient.b, view.lightColor.b), albedo.a};
}

Color Sample(const Bitmap* image, float u, float v) {
    // White is neutral when Fill multiplies by the texture, so a missing or empty image leaves the
    // colour as it is.
    if (!image || image->empty()) return Color::White();
    // v = 1 is the picture's top row, as the window maps it.
    const int x = std::clamp(static_cast<int>(u * static_cast<float>(image->width)), 0, image->width - 1);
    // The clamp handles the far edge: v = 0 gives exactly height, one row too many, and becomes
    // the last row.
    const int y = std::clamp(static_cast<int>((1 - v) * static_cast<float>(image->height)), 0, image->height - 1);
    return image->PixelColor(x, y);
}

// Twice the signed area of the triangle a, b, (x, y); the sign tells which side of the line from a
// to b the point is on.
float Edge(const Corner& a, const Corner& b, float x, float y) { return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x); }

// One triangle, depth-tested; a solid one writes its depth, a blended one lies over what is there.
void Fill(Canvas& canvas, const Corner& a, const Corner& b, const Corner& c, const Bitmap* texture, bool blend) {
    const float area = Edge(a, b, c.x, c.y);
    // A triangle seen edge-on covers nothing, and its area is the divisor of the weights below.
    if (std::fabs(area) < 1e-6f) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(canvas.width - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(canvas.height - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // Each weight is the share of the triangle opposite its corner, and the three add up
            // to 1. Dividing by the signed area makes them positive inside for either winding, so
            // a flipped sprite or one seen from behind still fills.
            const float wa = Edge(b, c, px, py) / area, wb = Edge(c, a, px, py) / area, wc = Edge(a, b, px, py) / area;
            if (wa < 0 || wb < 0 || wc < 0) continue;
            const float invDepth = wa * a.invDepth + wb * b.invDepth + wc * c.invDepth;
            const std::size_t i = static_cast<std::size_t>(y * canvas.width + x);
            if (invDepth <= canvas.depth[i]) continue;
            // Spread over the picture in true perspective, not across the screen.
            const float pa = wa * a.invDepth / invDepth, pb = wb * b.invDepth / invDepth, pc = wc * c.invDepth / invDepth;
            // Halfway on screen between corners at depths 1 and 3, invDepth is 0.667 and the
            // shares are 0.75 and 0.25: the nearer corner counts for more, as it does on the real
            // surface.
            Color s{pa * a.color.r + pb * b.color.r + pc * c.color.r, pa * a.color.g + pb * b.color.g + pc * c.color.g,
                    pa * a.color.b + pb * b.color.b + pc * c.color.b, pa * a.color.a + pb * b.color.a + pc * c.color.a};
            if (texture) {
                const Color t = Sample(texture, pa * a.u + pb * b.u + pc * c.u, pa * a.v + pb * b.v + pc * c.v);
                s = {s.r * t.r, s.g * t.g, s.b * t.b, s.a * t.a};
            }
            s = {std::clamp(s.r, 0.0f, 1.0f), std::clamp(s.g, 0.0f, 1.0f), std::clamp(s.b, 0.0f, 1.0f), std::clamp(s.a, 0.0f, 1.0f)};
            Color& d = canvas.pixels[i];
            if (!blend) {
                // A solid pixel replaces what was there, even with an alpha below 1. The colour is
                // multiplied by alpha so Shrunk can average it.
                d = {s.r * s.a, s.g * s.a, s.b * s.a, s.a};
                canvas.depth[i] = invDepth;
            } else if (s.a > 0.004f) {
                // Depth stays untouched, so blended layers behind one another all show as long as
                // they are painted far to near. Alpha 0.5 over an opaque pixel gives 0.5 + 1 * 0.5
                // = 1.
                d = {s.r * s.a + d.r * (1 - s.a), s.g * s.a + d.g * (1 - s.a), s.b * s.a + d.b * (1 - s.a), s.a + d.a * (1 - s.a)};
            }
        }
}

void PaintMesh(Canvas& canvas, const Eye& eye, const MeshPainter::View& view, const MeshPainter::Part& part) {
    const Mesh& mesh = *part.mesh;
    const Matrix4& m = part.world;
    // Squared lengths of the matrix columns, that is, the squared scale along each local axis.
    const Vector3 scale2{m.At(0, 0) * m.At(0, 0) + m.At(1, 0) * m.At(1, 0) + m.At(2, 0) * m.At(2, 0),
                         m.At(0, 1) * m.At(0, 1) + m.At(1, 1) * m.At(1, 1) + m.At(2, 1) * m.At(2, 1),
                         m.At(0, 2) * m.At(0, 2) + m.At(1, 2) * m.At(1, 2) + m.At(2, 2) * m.At(2, 2)};
    std::vector<Corner> corners(mesh.vertices.size());
    std::vector<Vector3> worlds(mesh.vertices.size());
    std::vector<bool> seen(mesh.vertices.size());
    const Color tintOf = part.material.color;
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const MeshVertex& v = mesh.vertices[i];
        const Vector3 world = worlds[i] = m.MultiplyPoint(v.position);
        seen[i] = Project(eye, world, corners[i]);
        // Dividing by the squared scale before the matrix multiplies by it leaves the normal
        // divided by the scale, which keeps it upright on stretched surfaces. With scale (2, 1,
        // 1), normal (1, 1, 0) becomes (0.25, 1, 0) and then (0.5, 1, 0). The floor avoids
        // dividing by zero on a flattened axis.
        const Vector3 n = m.MultiplyVector({v.normal.x / std::max(scale2.x, 1e-8f), v.normal.y / std::max(scale2.y, 1e-8f),
                                            v.normal.z / std::max(scale2.z, 1e-8f)})
                              .Normalized();
        // Tint 1 gives own * material and tint 0 gives own alone; a material value of 0.4 at tint
        // 0.5 gives own * 0.7. Alpha takes the material's in full whatever the tint.
        auto mix = [&](float own, float material) { return own * (1 + (material - 1) * v.tint); };
        Color albedo{mix(v.color.r, tintOf.r), mix(v.color.g, tintOf.g), mix(v.color.b, tintOf.b), v.color.a * tintOf.a};
        Color c = part.material.unlit ? albedo : Lit(view, world, n, albedo);
        const Color& e = part.material.emission;
        corners[i].color = {c.r + e.r * e.a, c.g + e.g * e.a, c.b + e.b * e.a, albedo.a};
        corners[i].u = v.u;
        corners[i].v = v.v;
    }
    const Bitmap* texture = part.material.sprite.empty() ? nullptr : SpriteLibrary::Find(part.material.sprite);
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        // Triangles are not clipped at the near plane: one corner too close drops the whole
        // triangle, since that corner has no place on the canvas.
        if (!seen[a] || !seen[b] || !seen[c]) continue;
        // Back faces are left out, as the window culls them: a see-through block shows one layer.
        if (Vector3::Dot(Vector3::Cross(worlds[b] - worlds[a], worlds[c] - worlds[a]), eye.position - worlds[a]) <= 0) continue;
        Fill(canvas, corners[a], corners[b], corners[c], texture, part.material.transparent);
    }
}

void PaintSprite(Canvas& canvas, const Eye& eye, const MeshPainter::Part& part) {
    const float hx = part.size.x / 2, hy = part.size.y / 2;
    const Vector3 local[4] = {{-hx, -hy, 0}, {hx, -hy, 0}, {hx, hy, 0}, {-hx, hy, 0}};
    // Flipping swaps the texture edges and leaves the corners alone: with flipX the left corners
    // get u = 1 and the right ones u = 0.
    const float u0 = part.flipX ? 1.0f : 0.0f, u1 = 1 - u0, v0 = part.flipY ? 1.0f : 0.0f, v1 = 1 - v0;
    const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    Corner q[4];
    for (int i = 0; i < 4; ++i) {
        if (!Project(eye, part.world.MultiplyPoint(local[i]), q[i])) return;
        q[i].color = part.tint;
        q[i].u = uv[i][0];
        q[i].v = uv[i][1];
    }
    const Bitmap* texture = SpriteLibrary::Find(part.sprite);
    // Sprites always go in as blended, so they never write depth, and there is no facing test, so
    // they show from both sides.
    Fill(canvas, q[0], q[1], q[2], texture, true);
    Fill(canvas, q[0], q[2], q[3], texture, true);
}

void Gathering(const SceneObject& o, const Matrix4& toRoot, std::vector<MeshPainter::Part>& parts) {
    for (const MeshRenderer* r : o.GetComponents<MeshRenderer>())
        if (r->enabled() && r->mesh) {
            MeshPainter::Part p;
            p.mesh = r->mesh;
            p.material = r->material;
            // Going to world space and back through the root's inverse cancels the root's own
            // placement, so the picture does not depend on where the model stands.
            p.world = toRoot * o.transform().localToWorldMatrix();
            parts.push_back(std::move(p));
        }
    for (const SpriteRenderer* r : o.GetComponents<SpriteRenderer>())
        if (r->enabled() && !r->sprite.empty()) {
            MeshPainter::Part p;
            p.sprite = r->sprite;
            p.tint = r->color;
            p.size = r->size;
            p.flipX = r->flipX;
            p.flipY = r->flipY;
            p.world = toRoot * o.transform().localToWorldMatrix();
            parts.push_back(std::move(p));
        }
    // A part switched off inside the model is not part of its picture; the model itself is off anyway.
    for (const Transform* child : o.transform().children())
        if (child->gameObject().activeSelf()) Gathering(child->gameObject(), toRoot, parts);
}

// Each picture pixel is the average of its SUPERSAMPLE x SUPERSAMPLE painted ones.
Bitmap Shrunk(const Canvas& canvas, int width, int height) {
    Bitmap out(width, height);
    const float n = SUPERSAMPLE * SUPERSAMPLE;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Color sum = Color::Clear();
            for (int dy = 0; dy < SUPERSAMPLE; ++dy)
                for (int dx = 0; dx < SUPERSAMPLE; ++dx) {
                    // Colours here are premultiplied, so empty pixels add nothing to the sum and
                    // cannot darken an outline.
                    const Color& c = canvas.pixels[static_cast<std::size_t>((y * SUPERSAMPLE + dy) * canvas.width + x * SUPERSAMPLE + dx)];
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
                }
            std::uint8_t* p = out.At(x, y);
            // With two of four painted pixels opaque red, the sums are red 2 and alpha 2: coverage
            // is 0.5, stored as 128, and the colour is 2 / 2, full red.
            const float a = sum.a / n;
            auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
            // Stored as plain colour and coverage, as every sprite is.
            p[0] = byte(a > 0 ? sum.r / sum.a : 0);
            p[1] = byte(a > 0 ? sum.g / sum.a : 0);
            p[2] = byte(a > 0 ? sum.b / sum.a : 0);
            p[3] = byte(a);
        }
    return out;
}

}  // namespace

std::vector<MeshPainter::Part> MeshPainter::Gather(const SceneObject& root) {
    std::vector<Part> parts;
    Gathering(root, root.transform().worldToLocalMatrix(), parts);
    return parts;
}

Bitmap MeshPainter::Paint(const std::vector<Part>& parts, const View& view, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    Canvas canvas(width * SUPERSAMPLE, height * SUPERSAMPLE);
    // Built from the canvas size, not the picture size, so projected corners are already in
    // enlarged pixels.
    const Eye eye = EyeOf(view, canvas.width, canvas.height);
    // Solid meshes first; then what is blended over them, farthest first, as the window orders them.
    std::vector<const Part*> blended;
    for (const Part& p : parts) {
        if (p.mesh && !p.material.transparent) PaintMesh(canvas, eye, view, p);
        else blended.push_back(&p);
    }
    // One depth per part, taken at its origin; triangles inside a blended mesh are painted in
    // index order.
    auto depth = [&](const Part* p) { return Vector3::Dot(p->world.MultiplyPoint({0, 0, 0}) - eye.position, eye.forward); };
    // Parts at equal depth keep their order in the list, so for gathered parts a child is painted
    // over its parent.
    std::stable_sort(blended.begin(), blended.end(), [&](const Part* a, const Part* b) { return depth(a) > depth(b); });
    for (const Part* p : blended) {
        if (p->mesh) PaintMesh(canvas, eye, view, *p);
        else PaintSprite(canvas, eye, *p);
    }
    return Shrunk(canvas, width, height);
}

}  // namespace pobbin
