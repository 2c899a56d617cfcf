/*
 * Checks that OBJ text becomes an indexed mesh with usable normals, and that broken input yields
 * no mesh and an error line. Two small files, a quad and a cube, serve as fixtures. The last test
 * covers the id and version that tell meshes and their changes apart.
 */
#include <gtest/gtest.h>

#include "engine/render/ObjLoader.h"
#include "engine/services/LogCapture.h"

using namespace engine;

namespace {
const std::filesystem::path fixtures = std::filesystem::path(CASEROLL_CONTENT_DIR) / "test" / "platform" / "resources";
}

TEST(ObjLoader, ReadsTheTestQuadWithItsUvsAndNormals)
{
    auto mesh = ObjLoader::load(fixtures / "quad.obj");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->triangleCount(), 2u);
    // Two triangles have six corners; the two on the shared edge are stored once and indexed
    // twice.
    EXPECT_EQ(mesh->vertices.size(), 4u);   // shared corners are not repeated
    EXPECT_EQ(mesh->boundsMin(), glm::vec3(-0.5f, -0.5f, 0.0f));
    EXPECT_EQ(mesh->boundsMax(), glm::vec3(0.5f, 0.5f, 0.0f));
    for (const MeshVertex& v : mesh->vertices) {
        EXPECT_EQ(v.normal, glm::vec3(0, 0, 1));
        // The quad's UVs follow its positions, so (-0.5, -0.5) maps to (0, 0) and (0.5, 0.5) to
        // (1, 1).
        EXPECT_EQ(v.uv, glm::vec2(v.position.x + 0.5f, v.position.y + 0.5f));
    }
}

TEST(ObjLoader, ComputesOutwardFaceNormalsWhenTheFileHasNone)
{
    auto mesh = ObjLoader::load(fixtures / "cube.obj");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->triangleCount(), 12u);
    // Walking the indices visits each corner as the triangles use it. The dot product test relies
    // on the cube being centred on the origin.
    for (std::size_t i = 0; i < mesh->indices.size(); ++i) {
        const MeshVertex& v = mesh->vertices[mesh->indices[i]];
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
        // Outward: the normal points the way the corner lies from the centre.
        EXPECT_GT(glm::dot(v.normal, v.position), 0.0f);
    }
}

TEST(ObjLoader, RefusesBrokenInputWithALogLine)
{
    struct Case {
        const char* text;
        const char* fragment;
    };
    // In the last case the face asks for vertex 9 of 3, and the log line must carry the name
    // passed to parse().
    const Case cases[] = {
        {"", "holds no triangle"},
        {"v 0 0 0\nv 1 0 0\n", "holds no triangle"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n", "bad.obj"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(ObjLoader::parse(c.text, "bad.obj")) << c.text;
        EXPECT_TRUE(log.hasFragment(LogLevel::Error, c.fragment)) << c.text;
    }
    LogCapture log;
    EXPECT_FALSE(ObjLoader::load(fixtures / "missing.obj"));
    EXPECT_TRUE(log.hasFragment(LogLevel::Error, "cannot read"));
}

TEST(ObjLoader, EachMeshHasItsOwnId)
{
    auto a = ObjLoader::load(fixtures / "quad.obj");
    auto b = ObjLoader::load(fixtures / "quad.obj");
    ASSERT_TRUE(a && b);
    // Loading one file twice gives separate meshes, so an id stands for the object and not for its
    // path.
    EXPECT_NE(a->id(), b->id());
    std::uint64_t before = a->version();
    a->touch();
    EXPECT_NE(a->version(), before);
}
