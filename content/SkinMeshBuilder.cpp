/*
 * Builds a skin's model as one mesh by appending scaled and coloured copies of a few basic shapes.
 * The constructor makes those shapes and picks the size of the body and head; Build then adds the
 * parts one group at a time, with Put as the common way in. Face parts find their place through
 * OnFront, which works on the head, while patterns such as spots and stripes follow the body. Use
 * a builder for one Build call, as a second would append the parts again to the mesh already
 * returned.
 */
#include "content/SkinMeshBuilder.hpp"

#include <cmath>

#include "platform/Quaternion.hpp"
#include "platform/render/MeshFactory.hpp"

namespace pobbin {

namespace {
// A cylinder whose top closes to a point: horns, ears, stingers, spikes.
std::shared_ptr<Mesh> BuildCone() {
    auto cone = MeshFactory::BuildCylinder(12);
    for (MeshVertex& v : cone->vertices) {
        // The cylinder is centred on y = 0, so a positive y picks the top ring, which shrinks to
        // 4% of its radius.
        if (v.position.y > 0) v.position = {v.position.x * 0.04f, v.position.y, v.position.z * 0.04f};
        // Tilts the side normals upward to suit the slope and leaves the caps alone: (1, 0, 0)
        // becomes about (0.91, 0.41, 0).
        if (std::fabs(v.normal.y) < 0.9f) v.normal = Vector3{v.normal.x, 0.45f, v.normal.z}.Normalized();
    }
    return cone;
}
Color Darker(const Color& c, float f) { return Color(c.r * f, c.g * f, c.b * f, c.a); }
}  // namespace

SkinMeshBuilder::SkinMeshBuilder(const SkinLook& look)
    : look_(look),
      mesh_(std::make_shared<Mesh>("Skin")),
      ball_(MeshFactory::BuildSphere(10, 14)),
      smallBall_(MeshFactory::BuildSphere(6, 8)),
      tube_(MeshFactory::BuildCylinder(14)),
      cone_(BuildCone()),
      box_(MeshFactory::BuildRoundedBox(0.18f, 2)) {
    // The first number is the height of the centre, the rest are half sizes: "tall" reaches from
    // 0.58 - 0.49 = 0.09 up to 1.07. A name that is not listed keeps the default shape.
    if (look.body == "tall") body_ = {0.58f, {0.35f, 0.49f, 0.35f}};
    else if (look.body == "wide") body_ = {0.42f, {0.49f, 0.33f, 0.43f}};
    else if (look.body == "cube") body_ = {0.46f, {0.4f, 0.4f, 0.4f}};
    // Bodies in one piece use the same shape as head, so this copy must follow the choice above.
    // "pear" then sets both; its body ends at 0.67 and its head starts at 0.4, so the two overlap.
    head_ = body_;
    if (look.body == "pear") {
        body_ = {0.36f, {0.45f, 0.31f, 0.42f}};
        head_ = {0.7f, {0.34f, 0.3f, 0.32f}};
    }
}

std::shared_ptr<Mesh> SkinMeshBuilder::Build() {
    BuildBody();
    BuildPattern();
    BuildEyes();
    BuildHat();
    BuildEars();
    BuildTail();
    return mesh_;
}

// The scale is a full size, so callers with half sizes pass them doubled.
void SkinMeshBuilder::Put(const Mesh& part, const Vector3& offset, const Vector3& scale, const Color& color,
                          const Vector3& turn) {
    mesh_->Append(part, offset, scale, color, 1, Quaternion::Euler(turn));
}

// Solves the ellipsoid equation for z, with y measured from the head's centre. At 0.38 of the half
// width and 0.25 of the half height, inside is 1 - 0.144 - 0.063 = 0.793, so z is 0.89 of the half
// depth. A point beyond the outline is clamped to z = 0 instead of taking the root of a negative
// number. A cube's front is flat.
Vector3 SkinMeshBuilder::OnFront(float x, float y) const {
    const Vector3& h = head_.half;
    if (look_.body == "cube") return {x, head_.centreY + y, h.z};
    float inside = 1 - (x / h.x) * (x / h.x) - (y / h.y) * (y / h.y);
    return {x, head_.centreY + y, h.z * std::sqrt(std::fmax(inside, 0.0f))};
}

void SkinMeshBuilder::BuildBody() {
    const Color feet = Darker(look_.bodyColor, 0.82f);
    if (look_.body == "cube") Put(*box_, {0, body_.centreY, 0}, body_.half * 2, look_.bodyColor);
    else Put(*ball_, {0, body_.centreY, 0}, body_.half * 2, look_.bodyColor);
    if (look_.body == "pear") Put(*ball_, {0, head_.centreY, 0.02f}, head_.half * 2, look_.bodyColor);
    // A foot 0.16 high with its centre at 0.08 stands on y = 0.
    for (float side : {-1.0f, 1.0f}) Put(*smallBall_, {0.2f * side, 0.08f, 0.06f}, {0.26f, 0.16f, 0.34f}, feet);
}

void SkinMeshBuilder::BuildEyes() {
    const float gap = head_.half.x * 0.38f, height = head_.half.y * 0.25f;
    if (look_.eyes == "visor") {
        Vector3 at = OnFront(0, height);
        Put(*box_, at + Vector3{0, 0, -0.04f}, {head_.half.x * 1.6f, 0.16f, 0.12f}, Color::FromBytes(40, 44, 60));
        for (float side : {-1.0f, 1.0f}) Put(*smallBall_, OnFront(gap * side, height) + Vector3{0, 0, 0.03f}, {0.1f, 0.08f, 0.05f}, look_.eyeColor);
        // A flat top hides a visor from the stage camera behind the hero; a lit strip along the top's
        // front edge still shows which way it looks.
        Put(*box_, {0, TopY() - 0.01f, head_.half.z * 0.72f}, {head_.half.x * 1.3f, 0.05f, 0.12f}, look_.eyeColor);
        // A visor replaces the eyeballs, so the eye code below is skipped.
        return;
    }
    const bool big = look_.eyes == "big", sleepy = look_.eyes == "sleepy";
    const Vector3 white = big ? Vector3{0.27f, 0.3f, 0.2f} : sleepy ? Vector3{0.22f, 0.13f, 0.16f} : Vector3{0.2f, 0.24f, 0.2f};
    const Vector3 pupil = big ? Vector3{0.13f, 0.16f, 0.06f} : sleepy ? Vector3{0.13f, 0.05f, 0.05f} : Vector3{0.09f, 0.12f, 0.06f};
    // Big eyes sit higher, at 0.25 + 0.15 = 0.4 of the head's half height.
    const float lift = big ? height + head_.half.y * 0.15f : height;
    for (float side : {-1.0f, 1.0f}) {
        Vector3 at = OnFront(gap * side, lift);
        Put(*smallBall_, at + Vector3{0, 0, -0.04f}, white, Color::White());
        // For big eyes the white's front is 0.1 - 0.04 = 0.06 ahead of the head's surface, and the
        // pupil reaches from 0.054 to 0.114, so it shows in front of the white.
        Put(*smallBall_, at + Vector3{0.01f * side, 0, white.z * 0.42f}, pupil, look_.eyeColor);
        if (big) Put(*smallBall_, at + Vector3{0.03f * side, 0.04f, white.z * 0.5f}, {0.04f, 0.04f, 0.03f}, Color::White());
    }
}

void SkinMeshBuilder::BuildPattern() {
    const Color& c = look_.patternColor;
    const Vector3& b = body_.half;
    if (look_.pattern == "belly") {
        // The ball's front lies at 0.55 + 0.475 = 1.025 of the body's half depth, so the belly
        // just breaks through the surface.
        Put(*ball_, {0, body_.centreY - b.y * 0.2f, b.z * 0.55f}, {b.x * 1.25f, b.y * 1.2f, b.z * 0.95f}, c);
    } else if (look_.pattern == "spots") {
        BuildSpots();
    } else if (look_.pattern == "stripes") {
        BuildStripes();
    } else if (look_.pattern == "mask") {
        Put(*ball_, OnFront(0, head_.half.y * 0.25f) + Vector3{0, 0, -0.1f}, {head_.half.x * 1.5f, 0.24f, 0.3f}, c);
    }
}

// Spots on the sides and the back, clear of the face.
void SkinMeshBuilder::BuildSpots() {
    const Vector3& b = body_.half;
    const float angles[] = {70, 110, 150, 200, 240, 290};
    const float heights[] = {0.35f, -0.2f, 0.45f, -0.1f, 0.3f, -0.25f};
    for (int i = 0; i < 6; ++i) {
        // The two tables are read in pairs and must both keep six entries. The first spot, 70
        // degrees at height 0.35, has a ring of 0.937 and lands at 0.32 of the half width and
        // -0.88 of the half depth.
        float a = angles[i] * 3.14159265f / 180, y = heights[i] * b.y;
        float ring = std::sqrt(1 - heights[i] * heights[i]);
        Vector3 at{b.x * ring * std::cos(a), body_.centreY + y, b.z * ring * std::sin(a) * -1};
        // Sinks the spot 3% toward the body's centre. The scaling is about the origin, so 3% of
        // the centre height is added back.
        Put(*smallBall_, at * 0.97f + Vector3{0, body_.centreY * 0.03f, 0}, {0.16f, 0.16f, 0.16f}, look_.patternColor);
    }
}

// Bands around the body that follow its curve.
void SkinMeshBuilder::BuildStripes() {
    const Vector3& b = body_.half;
    for (float t : {-0.45f, 0.0f, 0.45f}) {
        // The body's radius at that height, plus 3% so the band stands out: 1.03 in the middle and
        // about 0.92 at the outer two.
        float ring = std::sqrt(1 - t * t) * 1.03f;
        Put(*tube_, {0, body_.centreY + t * b.y, 0}, {b.x * 2 * ring, b.y * 0.2f, b.z * 2 * ring}, look_.patternColor);
    }
}

}  // namespace pobbin
