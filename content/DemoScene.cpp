/*
 * Builds a small animated showcase entirely in code: a 5 x 5 board with a raised corner, a hopping
 * hero, a spinning gem, drifting clouds, a camera and a sun. BuildDemoScene runs one builder per
 * group; they hand nothing to each other and share only the cell size, so positions must agree by
 * hand. After that the motion comes from three small components. The hero and the gem compute
 * their pose from the absolute time, while the clouds add up frame steps.
 */
#include "content/DemoScene.hpp"

#include <cmath>
#include <string>

#include "platform/DevOverlay.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Time.hpp"
#include "platform/render/BlobShadow.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshFactory.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/Sky.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TrailRenderer.hpp"

namespace pobbin {

namespace {

// Both the edge of a block and the distance between cell centres, so neighbouring blocks touch
// without gaps.
constexpr float CELL = 2;

// Hops the hero one cell to the left and back again, with a rest between hops, and keeps its
// shadow on the ground under it, shrinking while it is in the air.
class DemoHop : public Component {
public:
    // Optional and not owned: with null the hero hops without a shadow.
    Transform* shadow = nullptr;
    // Both ends lie at y = 0, the top of the low blocks, one cell apart.
    Vector3 home{0, 0, 0};
    Vector3 away{-CELL, 0, 0};

    void Update() override {
        // A full cycle is rest, hop left, rest, hop back: 2.4 s. At time 3.5 the cycle is at 1.1,
        // so t = 0.75, x is about -1.69 and the hero is 1.05 above the ground.
        constexpr float REST = 0.8f, HOP = 0.4f, HEIGHT = 1.4f;
        float cycle = std::fmod(static_cast<float>(Time::time), 2 * (REST + HOP));
        bool back = cycle >= REST + HOP;
        float local = back ? cycle - REST - HOP : cycle;
        // t stays 0 through the rest and nears 1 as the hop ends. The next leg then starts at t =
        // 0 from that same spot, so the hero doesn't jump when the legs change over.
        float t = local < REST ? 0 : (local - REST) / HOP;
        Vector3 from = back ? away : home, to = back ? home : away;
        // Smoothstep: the sideways speed is zero at take-off and landing.
        float eased = t * t * (3 - 2 * t);
        Vector3 p = Vector3::LerpUnclamped(from, to, eased);
        // A parabola that is 0 at both ends and 1 halfway, so the hop peaks at HEIGHT.
        float lift = 4 * t * (1 - t);
        p.y += HEIGHT * lift;
        transform().SetPosition(p);
        // Face the way of the hop; squash a little on landing.
        transform().SetRotation(Quaternion::Euler(0, back ? 90.0f : -90.0f, 0));
        // Half a sine wave over the last 15% of the hop: the height dips to 0.88 at t = 0.925 and
        // is back to full as the hop ends, so the rest starts unsquashed.
        float squash = t > 0.85f ? 1 - 0.12f * std::sin((t - 0.85f) / 0.15f * 3.14159f) : 1;
        // Dividing both widths by the square root of the squash keeps the volume constant.
        transform().SetLocalScale(Vector3{1.25f / std::sqrt(squash), 1.25f * squash, 1.25f / std::sqrt(squash)});
        if (shadow) {
            shadow->SetPosition({p.x, 0.02f, p.z});
            // From 1.35 on the ground down to about 0.74 at the top of the hop.
            float s = 1.35f * (1 - 0.45f * lift);
            shadow->SetLocalScale({s, 1, s});
        }
    }
};

// Turns and bobs a pickable above its block.
class DemoSpin : public Component {
public:
    Vector3 base;
    // The resting place is read once, so the object must be placed before its first frame; later
    // moves from outside are overwritten by Update.
    void Start() override { base = transform().position(); }
    void Update() override {
        float t = static_cast<float>(Time::time);
        // Offset from the base, not from the current position, so the bob can't creep away. It
        // swings 0.18 either way about every 2.9 s, with a full turn every 4 s.
        transform().SetPosition(base + Vector3{0, 0.18f * std::sin(t * 2.2f), 0});
        transform().SetRotation(Quaternion::Euler(0, t * 90, 0));
    }
};

// Drifts a cloud slowly along x, wrapping round far away.
class DemoDrift : public Component {
public:
    float speed = 0.4f;
    void Update() override {
        Vector3 p = transform().position();
        p.x += speed * Time::deltaTime;
        // Only the right-hand edge wraps, which suits a positive speed. Crossing all 80 units
        // takes 200 s.
        if (p.x > 40) p.x = -40;
        transform().SetPosition(p);
    }
};

// Despite its name, cell is the world position of the block's centre, not a grid index; the top
// face is 1 above it.
SceneObject* Block(const std::string& name, Vector3 cell, const Material& look) {
    SceneObject* o = SceneObject::Create(name);
    o->SetTag("Ground");
    o->transform().SetPosition(cell);
    o->transform().SetLocalScale({CELL, CELL, CELL});
    o->AddComponent<MeshRenderer>(MeshFactory::BevelledCube(), look);
    return o;
}

// An icon on the block's top face; yaw turns its arrow to a direction (0 = Up, 90 = Right).
void Icon(SceneObject& block, const std::string& sprite, float yaw, Color tint = Color(1, 1, 1, 0.95f)) {
    SceneObject* icon = SceneObject::Create(block.name + " icon", &block.transform());
    // In the block's local units its top is at 0.5. The extra 0.002 becomes 0.004 after the
    // block's scale of 2, enough to keep the icon from flickering against the face.
    icon->transform().SetLocalPosition({0, 0.502f, 0});
    icon->transform().SetLocalRotation(Quaternion::Euler(90, yaw, 0));
    auto* sr = icon->AddComponent<SpriteRenderer>(sprite, tint);
    sr->size = {0.78f, 0.78f};
}

void BuildGround() {
    const Material light("GroundLight", Color::FromBytes(140, 204, 118));
    const Material dark("GroundDark", Color::FromBytes(108, 178, 100));
    const Material raisedLight("RaisedLight", Color::FromBytes(240, 214, 160));
    const Material raisedDark("RaisedDark", Color::FromBytes(224, 194, 140));
    for (int gz = -2; gz <= 2; ++gz) {
        for (int gx = -2; gx <= 2; ++gx) {
            bool raised = gx >= 1 && gz >= 1;
            // Compared with 0 because the remainder of a negative odd sum is -1 in C++, not 1.
            bool even = (gx + gz) % 2 == 0;
            // Block tops at y = 0 on the low level and y = 2 on the raised corner.
            Vector3 at{gx * CELL, raised ? 1.0f : -1.0f, gz * CELL};
            const Material& look = raised ? (even ? raisedLight : raisedDark) : (even ? light : dark);
            std::string kind = "Ground";
            // The special cells stay off the raised corner, the hero's two cells (0, 0) and (-1,
            // 0), and the gem's cell (0, 2).
            if (gx == 1 && gz == -1) kind = "Push";
            if (gx == -1 && gz == 1) kind = "Spin";
            if (gx == -2 && gz == -2) kind = "Warp";
            if (gx == 2 && gz == -2) kind = "Crumble";
            if (gx == -2 && gz == 2) kind = "Goal";
            if (kind == "Ground") {
                Block("Ground", at, look);
            } else if (kind == "Push") {
                Icon(*Block("Push", at, Material("Push", Color::FromBytes(255, 160, 64))), "arrow-2", 90);
            } else if (kind == "Spin") {
                Icon(*Block("Spin", at, Material("Spin", Color::FromBytes(160, 116, 230))), "spin-cw", 0);
            } else if (kind == "Warp") {
                Material warp("Warp", Color::FromBytes(70, 200, 230));
                warp.emission = Color(0.05f, 0.18f, 0.22f);
                Icon(*Block("Warp", at, warp), "warp", 0);
            } else if (kind == "Crumble") {
                Icon(*Block("Crumble", at, Material("Crumble", Color::FromBytes(196, 150, 110))), "crumble", 0,
                     Color(0.35f, 0.22f, 0.12f, 0.9f));
            } else {
                // Whatever kind has no branch above ends up here as a goal, so a new kind needs
                // its own branch.
                Material goal("Goal", Color::FromBytes(255, 214, 80));
                goal.emission = Color(0.25f, 0.18f, 0.02f);
                SceneObject* g = Block("Goal", at, goal);
                Icon(*g, "star", 0);
                SceneObject* glow = SceneObject::Create("Goal sparkles");
                // The block's centre is at y = -1, so this is 0.1 above its top. The sparkles are
                // not a child of the block, which keeps its scale off them.
                glow->transform().SetPosition(at + Vector3{0, 1.1f, 0});
                auto* ps = glow->AddComponent<ParticleSystem>();
                ps->loop = true;
                ps->duration = 1;
                ps->burstCount = 0;
                // With no burst the stream is steady: 18 a second living 1.4 s is about 25 at
                // once. The upward gravity makes them rise, and the end colour fades them out.
                ps->rateOverTime = 18;
                ps->startSpeed = 1.6f;
                ps->startLifetime = 1.4f;
                ps->startSize = 0.35f;
                ps->gravity = {0, 0.6f, 0};
                ps->coneAngle = 25;
                ps->shapeRadius = 0.7f;
                ps->startColor = Color(1, 0.9f, 0.5f, 0.9f);
                ps->endColor = Color(1, 0.8f, 0.3f, 0);
                ps->additive = true;
            }
        }
    }
}

void BuildHero() {
    // A separate object rather than a child of the hero, so it doesn't inherit the hop's height,
    // turn or squash; DemoHop places it instead.
    SceneObject* shadow = SceneObject::Create("Hero shadow");
    shadow->AddComponent<BlobShadow>();
    SceneObject* hero = SceneObject::Create("Hero");
    hero->SetTag("Player");
    hero->AddComponent<MeshRenderer>(MeshFactory::Hero(),
                                     Material("Hero", Color(DemoSceneLook::HERO_R, DemoSceneLook::HERO_G, DemoSceneLook::HERO_B)));
    auto* hop = hero->AddComponent<DemoHop>();
    hop->shadow = &shadow->transform();
    SceneObject* tail = SceneObject::Create("Hero trail", &hero->transform());
    tail->transform().SetLocalPosition({0, 0.45f, 0});
    auto* trail = tail->AddComponent<TrailRenderer>();
    // Shorter than the 0.8 s rest, so the trail has faded before the next hop.
    trail->time = 0.35f;
    trail->startWidth = 0.55f;
    trail->startColor = Color(1, 0.85f, 0.88f, 0.75f);
    trail->endColor = Color(1, 0.7f, 0.8f, 0);
}

void BuildPickable() {
    SceneObject* gem = SceneObject::Create("Pickable");
    gem->SetTag("Pickable");
    // Set before DemoSpin starts, which takes it as its base. The block below has its top at y =
    // 0, so the gem floats between 0.82 and 1.18.
    gem->transform().SetPosition({0, 1.0f, 2 * CELL});
    gem->transform().SetLocalScale({0.9f, 0.9f, 0.9f});
    Material look("Gem", Color::FromBytes(90, 170, 255));
    look.emission = Color(0.08f, 0.16f, 0.3f);
    gem->AddComponent<MeshRenderer>(MeshFactory::Gem(), look);
    gem->AddComponent<DemoSpin>();
}

void BuildClouds() {
    // All below the board's surface, so the board seems to float above the clouds.
    const Vector3 spots[] = {{-14, -7, 16}, {10, -9, 22}, {22, -4, 10}, {-22, -3, 4}};
    Material puff("Cloud", Color(1, 1, 1, 0.9f));
    puff.transparent = true;
    puff.emission = Color(0.3f, 0.3f, 0.33f);
    // Far and soft: a coarse ball is enough.
    static const auto ballMesh = MeshFactory::BuildSphere(7, 10);
    for (const Vector3& at : spots) {
        SceneObject* cloud = SceneObject::Create("Cloud");
        cloud->transform().SetPosition(at);
        // Only the parent drifts; its three puffs follow as children.
        cloud->AddComponent<DemoDrift>();
        const Vector3 parts[] = {{0, 0, 0}, {1.6f, -0.3f, 0.2f}, {-1.5f, -0.4f, -0.1f}};
        for (const Vector3& part : parts) {
            SceneObject* ball = SceneObject::Create("Puff", &cloud->transform());
            ball->transform().SetLocalPosition(part);
            ball->transform().SetLocalScale({3.2f, 2.0f, 2.4f});
            ball->AddComponent<MeshRenderer>(ballMesh, puff);
        }
    }
}

void BuildCameraAndLight() {
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    Vector3 eye{2.5f, 15.5f, -15.0f};
    Vector3 target{-0.5f, -0.5f, 0.6f};
    cam->transform().SetPosition(eye);
    // Aimed from the two points, so moving either keeps the target in the middle. The view looks
    // down at about 45 degrees.
    cam->transform().SetRotation(Quaternion::LookRotation(target - eye));
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 38;
    cam->AddComponent<Sky>();

    SceneObject* sun = SceneObject::Create("Sun");
    // The direction in which the light travels: down, to the right and away from the camera.
    sun->transform().SetRotation(Quaternion::LookRotation(Vector3{0.45f, -1.0f, 0.55f}));
    sun->AddComponent<Light>();
}

}  // namespace

void BuildDemoScene(Scene&) {
    BuildCameraAndLight();
    BuildGround();
    BuildHero();
    BuildPickable();
    BuildClouds();
    DevOverlay::SetLine("scene", "Demo (hops left and back; F3 hides this)");
}

}  // namespace pobbin
