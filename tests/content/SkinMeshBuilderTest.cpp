#include <gtest/gtest.h>

#include "content/GameAssets.hpp"
#include "content/SkinMeshBuilder.hpp"
#include "skins/SkinsFile.hpp"

namespace pobbin {
namespace {

// Dark enough to read against the white of the eye.
bool Dark(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b < 0.35f; }

// Every skin shows which way it looks: its front (+z) carries the eyes, its back does not.
TEST(SkinMeshBuilderTest, EverySkinLooksForwardWithItsEyes) {
    std::string error;
    SkinsFile file = SkinsFile::LoadFromFile(GameDataFolder() / "skins.json", 1000, [](int, int) { return true; }, error);
    ASSERT_TRUE(file.bag) << error;
    for (const auto& [id, look] : file.looks) {
        auto mesh = SkinMeshBuilder(look).Build();
        ASSERT_GT(mesh->triangleCount(), 100u) << id;
        const float front = mesh->boundsMax().z;
        int eyesAtFront = 0;
        for (const MeshVertex& v : mesh->vertices) {
            EXPECT_EQ(v.tint, 1) << id << ": every part greys with a locked skin";
            if (v.color == look.eyeColor && v.position.z > 0.15f && v.position.y > 0.3f) ++eyesAtFront;
        }
        EXPECT_GT(eyesAtFront, 8) << id;
        EXPECT_GT(front, 0.3f) << id;
        EXPECT_LT(mesh->boundsMax().y, 1.8f) << id << ": it fits its cell";
        EXPECT_TRUE(Dark(look.eyeColor) || look.eyes == "visor") << id << ": the pupils read against the eyes' white";
    }
}

}  // namespace
}  // namespace pobbin
