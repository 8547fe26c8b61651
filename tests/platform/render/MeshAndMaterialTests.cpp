/*
 * Checks primitive meshes, run-time mesh edits, materials, renderer bounds, scene loading and
 * trails through their data, without drawing. A thread through several tests is sharing: the
 * shared getters hand out one common mesh or material, while asking a filter or renderer for its
 * own makes a copy once and keeps it. The scene test writes its texture, material and scene files
 * first and then loads them, so it covers the path from text fields to live objects.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Png.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/TrailRenderer.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class MeshTest : public EngineTest {};

// Walks every listed type through lookup by type and by name, then size, centre, per-vertex data
// and winding.
TEST_F(MeshTest, PrimitivesHaveTheEngineSizesAndFaceOutwards) {
    struct Case {
        PrimitiveType type;
        Vector3 size;
    };
    // Cylinder and capsule are two units tall, and the plane and quad are flat, with a zero in
    // their thin axis.
    const Case cases[] = {
        {PrimitiveType::Cube, {1, 1, 1}},     {PrimitiveType::Sphere, {1, 1, 1}},
        {PrimitiveType::Cylinder, {1, 2, 1}}, {PrimitiveType::Capsule, {1, 2, 1}},
        {PrimitiveType::Cone, {1, 1, 1}},     {PrimitiveType::Plane, {10, 0, 10}},
        {PrimitiveType::Quad, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        const std::string name(PrimitiveMeshes::Name(c.type));
        Mesh* mesh = PrimitiveMeshes::Get(c.type);
        ASSERT_TRUE(mesh) << name;
        EXPECT_EQ(PrimitiveMeshes::Find(name), mesh) << "one shared mesh per type";
        EXPECT_EQ(PrimitiveMeshes::NameOf(mesh), name);
        EXPECT_EQ(mesh->bounds().size(), c.size) << name << " " << mesh->bounds().size().ToString();
        EXPECT_EQ(mesh->bounds().center(), Vector3::zero()) << name;
        // Normals and texture coordinates run parallel to the vertices; the loop below indexes
        // normals with vertex indices.
        ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
        ASSERT_EQ(mesh->uv().size(), mesh->vertices().size());
        // Clockwise from the front: every face normal agrees with its vertices' normals.
        const auto& v = mesh->vertices();
        const auto& n = mesh->normals();
        const auto& t = mesh->triangles();
        ASSERT_FALSE(t.empty());
        int inward = 0;
        for (std::size_t i = 0; i < t.size(); i += 3) {
            Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            // The three normals are summed because on a curved surface none of them need match the
            // face. A triangle without area gives 0 and is counted as wrong too.
            if (Vector3::Dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) <= 0) ++inward;
        }
        EXPECT_EQ(inward, 0) << name;
    }
    // "Box" is a second name for the cube; an unknown name gives null.
    EXPECT_EQ(PrimitiveMeshes::Find("Box"), PrimitiveMeshes::Get(PrimitiveType::Cube));
    EXPECT_EQ(PrimitiveMeshes::Find("Teapot"), nullptr);
}

TEST_F(MeshTest, RunTimeEdits) {
    Mesh* mesh = Mesh::Create("Strip");
    auto before = mesh->version();
    // The vertices go in first, since triangle indices are checked against them.
    mesh->vertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {3, 2, 1}});
    // Two indices make no whole triangle, and below, index 7 is out of range for four vertices.
    // Both are refused by exception.
    EXPECT_THROW(mesh->triangles({0, 1}), std::invalid_argument);
    EXPECT_THROW(mesh->triangles({0, 1, 7}), std::invalid_argument);
    // Vertex 3 belongs to no triangle, yet the bounds checked below reach out to it.
    mesh->triangles({0, 1, 2});
    EXPECT_GT(mesh->version(), before);
    EXPECT_EQ(mesh->bounds().max(), Vector3(3, 2, 1)) << "bounds follow the triangles being set";
    mesh->RecalculateNormals();
    // Cross((0, 1, 0), (1, 0, 0)) is (0, 0, -1), so this winding faces back along z.
    EXPECT_EQ(mesh->normals()[0], Vector3::back());
    // A filter's own copy leaves the shared mesh alone.
    auto* go = GameObject::Create("Shape");
    auto* filter = go->AddComponent<MeshFilter>();
    filter->sharedMesh(PrimitiveMeshes::Get(PrimitiveType::Quad));
    // The first call makes the copy; the last check shows that a later call returns the same one.
    Mesh* own = filter->mesh();
    EXPECT_NE(own, PrimitiveMeshes::Get(PrimitiveType::Quad));
    own->vertices(std::vector<Vector3>(4, Vector3::one()));
    EXPECT_EQ(PrimitiveMeshes::Get(PrimitiveType::Quad)->vertices()[0], Vector3(-0.5f, -0.5f, 0));
    EXPECT_EQ(filter->mesh(), own);
}

TEST_F(MeshTest, MaterialsPropertiesAndCopies) {
    Material* lit = Material::Create(Shader::Find("Lit"), "Lit");
    EXPECT_TRUE(lit->HasProperty("_Color"));
    EXPECT_TRUE(lit->HasProperty("_Cutoff"));
    EXPECT_FALSE(lit->HasProperty("_Glow"));
    // Until it is set on the material, the queue comes from the shader: 2000 for this one, 3000
    // for the transparent one.
    EXPECT_EQ(lit->renderQueue(), 2000);
    EXPECT_EQ(Material::Create(Shader::Find("Transparent"), "T")->renderQueue(), 3000);
    lit->renderQueue(2450);
    EXPECT_EQ(lit->renderQueue(), 2450);
    lit->SetFloat("_Cutoff", 0.4f);
    lit->SetColor("_Tint", Color::red());
    lit->mainTextureScale(Vector2(2, 3));
    EXPECT_EQ(lit->GetFloat("_Cutoff"), 0.4f);
    EXPECT_EQ(lit->GetColor("_Tint"), Color::red());
    // Reading a value that was never set gives zero and does not throw.
    EXPECT_EQ(lit->GetFloat("_Missing"), 0.0f);

    auto* a = CreatePrimitive(PrimitiveType::Cube)->GetComponent<MeshRenderer>();
    auto* b = CreatePrimitive(PrimitiveType::Cube)->GetComponent<MeshRenderer>();
    a->sharedMaterial(lit);
    b->sharedMaterial(lit);
    // Asking for the renderer's own material copies the shared one with the values set so far, the
    // cutoff and texture scale among them. From then on the two are apart: 0.9 on the copy leaves
    // 0.4 on the original, which the other cube still uses.
    Material* own = b->material();
    EXPECT_NE(own, lit);
    EXPECT_EQ(b->material(), own) << "made once";
    EXPECT_EQ(own->name(), "Lit (Instance)");
    EXPECT_EQ(own->GetFloat("_Cutoff"), 0.4f);
    EXPECT_EQ(own->mainTextureScale(), Vector2(2, 3));
    own->SetFloat("_Cutoff", 0.9f);
    EXPECT_EQ(lit->GetFloat("_Cutoff"), 0.4f);
    EXPECT_EQ(a->sharedMaterial(), lit);
    // The Ref turns false once its object is gone, so it can be asked after the destruction, when
    // the raw pointer may no longer be used.
    Ref<Material> ownRef(own);
    Object::Destroy(b->gameObject());
    // Destroy takes effect later, not at the call, so frames have to run before the check.
    Frames(2);
    EXPECT_FALSE(ownRef) << "the copy goes with its renderer";

    // "Standard" is another name for the same shader object.
    EXPECT_EQ(Shader::Find("Standard"), Shader::Find("Lit"));
    EXPECT_EQ(Shader::Find("Nope"), nullptr);
}

TEST_F(MeshTest, RenderersKeepWorldBoundsAndTheirList) {
    GameObject* go = CreatePrimitive(PrimitiveType::Cylinder);
    go->transform()->position(Vector3(1, 2, 3));
    // A cylinder is 1 by 2 by 1, so this scale makes its box 2 by 2 by 2, and the quarter turn
    // below then leaves the size unchanged.
    go->transform()->localScale(Vector3(2, 1, 2));
    auto* r = go->GetComponent<MeshRenderer>();
    EXPECT_EQ(r->bounds().center(), Vector3(1, 2, 3));
    EXPECT_EQ(r->bounds().size(), Vector3(2, 2, 2));
    go->transform()->rotation(Quaternion::Euler(0, 0, 90));
    EXPECT_EQ(r->bounds().size(), Vector3(2, 2, 2));
    EXPECT_EQ(Renderer::enabledRenderers().size(), 1u);
    r->enabled(false);
    EXPECT_TRUE(Renderer::enabledRenderers().empty());
    // Enabled again first, so that it is the inactive object alone that takes the renderer off the
    // list.
    r->enabled(true);
    go->SetActive(false);
    EXPECT_TRUE(Renderer::enabledRenderers().empty());
    EXPECT_FALSE(r->isVisible()) << "nothing is seen headless";
}

TEST_F(MeshTest, ScenesNamePrimitivesColoursMaterialsAndTextures) {
    PixelImage png;
    png.width = 2;
    png.height = 1;
    // One red pixel, then one blue; the blue one is looked up at (1, 0) after loading.
    png.rgba = {255, 0, 0, 255, 0, 0, 255, 255};
    std::string error;
    std::filesystem::create_directories(dir_ / "content/resources/Textures");
    ASSERT_TRUE(Png::Write(dir_ / "content/resources/Textures/Stripe.png", png, error)) << error;
    // The texture is named by its path under resources, without the file extension.
    WriteContent("resources/Materials/Striped.json", R"({"type": "Material", "fields": {
        "_shader": "Unlit/Texture", "_color": [1, 1, 0.5, 1], "_mainTexture": "Textures/Stripe",
        "_mainTextureScale": [4, 1], "_renderQueue": 2100}})");
    // The objects cover the ways a field can name an asset: a built-in mesh by name, a colour
    // string, an object with a resource path and a bare path. "Teapot" is there to fail. Gradient
    // keys are a time followed by red, green, blue and alpha.
    WriteContent("scenes/Shapes.json", R"({"objects": [
        {"name": "A", "components": [{"type": "MeshFilter", "fields": {"_mesh": "Sphere"}},
                                     {"type": "MeshRenderer", "fields": {"_material": "#ff8000"}}]},
        {"name": "B", "components": [{"type": "MeshFilter", "fields": {"_mesh": "Capsule"}},
                                     {"type": "MeshRenderer", "fields": {"_material": {"resource": "Materials/Striped"}}}]},
        {"name": "C", "components": [{"type": "MeshFilter", "fields": {"_mesh": "Teapot"}},
                                     {"type": "TrailRenderer", "fields": {"_material": "Materials/Striped", "_time": 2,
                                      "_colorGradient": [[0, 1, 0, 0, 1], [1, 0, 0, 1, 0]]}}]}]})");
    // The scene list is written before LoadScene is called with the name it holds.
    WriteContent("scenes/build.json", R"({"scenes": ["Shapes"]})");
    ASSERT_TRUE(SceneManager::LoadScene("Shapes"));
    GameObject* a = GameObject::Find("A");
    GameObject* b = GameObject::Find("B");
    GameObject* c = GameObject::Find("C");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->GetComponent<MeshFilter>()->sharedMesh(),
              PrimitiveMeshes::Get(PrimitiveType::Sphere));
    Material* orange = a->GetComponent<MeshRenderer>()->sharedMaterial();
    ASSERT_TRUE(orange);
    // Compared as bytes, which spares the test the rounding of 0x80 / 255 as a float.
    EXPECT_EQ(Color32(orange->color()), Color32(255, 128, 0, 255));
    EXPECT_EQ(orange->shader(), Shader::Find("Lit"));
    Material* striped = b->GetComponent<MeshRenderer>()->sharedMaterial();
    ASSERT_TRUE(striped);
    EXPECT_EQ(striped->shader(), Shader::Find("Unlit/Texture"));
    EXPECT_EQ(striped->renderQueue(), 2100);
    EXPECT_EQ(striped->mainTextureScale(), Vector2(4, 1));
    auto* tex = dynamic_cast<Texture2D*>(striped->mainTexture());
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 2);
    EXPECT_EQ(Color32(tex->GetPixel(1, 0)), Color32(0, 0, 255, 255));
    // Both spellings of the path lead to the same material object, not to two loaded copies.
    EXPECT_EQ(c->GetComponent<TrailRenderer>()->sharedMaterial(), striped);
    // Halfway from opaque red to fully clear blue, every channel that changes is at 0.5, alpha
    // included.
    EXPECT_EQ(c->GetComponent<TrailRenderer>()->colorGradient().Evaluate(0.5f),
              Color(0.5f, 0, 0.5f, 0.5f));
    // A name that cannot be resolved leaves the field null and logs the reason, while the rest of
    // the scene, this object's trail included, still loads.
    EXPECT_EQ(c->GetComponent<MeshFilter>()->sharedMesh(), nullptr);
    EXPECT_TRUE(log_.Contains("field '_mesh' of MeshFilter cannot take \"Teapot\""));
}

TEST_F(MeshTest, TrailsKeepTheirPointsHeadless) {
    auto* go = GameObject::Create("Mover");
    auto* trail = go->AddComponent<TrailRenderer>();
    // 0.075 s is 4.5 frames, so no point's age lands right on the limit, where rounding could tip
    // it either way.
    trail->time(0.075f);  // a point lasts four frames of 1/60 s
    // At 0.3 a frame, one step is too short for a new point and two steps, 0.6, are enough.
    trail->minVertexDistance(0.5f);
    std::vector<int> counts;
    for (int i = 0; i < 12; ++i) {
        // Moves for eight frames up to 7 * 0.3 = 2.1, then rests there while the trail runs out.
        go->transform()->position(Vector3(i < 8 ? i * 0.3f : 2.1f, 0, 0));
        Frames(1);
        counts.push_back(trail->positionCount());
    }
    // A point every second frame while it moves 0.3 a frame; old ones age out; the object's
    // own position closes the trail; once it rests, one point stays.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 2, 3, 3, 3, 3, 3, 3, 2, 2, 1}));
    std::vector<StripVertex> strip;
    trail->BuildStrip(Vector3(0, 0, -10), strip);
    // Six vertices, two triangles, for each stretch between neighbouring points. One point is left
    // by now, so the strip has to be empty.
    EXPECT_EQ(strip.size(), 6u * (trail->positionCount() - 1));
    trail->Clear();
    // Clearing drops the laid points, but the object's own position still counts as one.
    EXPECT_EQ(trail->positionCount(), 1);
}

}  // namespace
