/*
 * Generates the meshes of the primitives and shares one mesh per type. Build picks a generator,
 * which adds vertices and triangles to a Builder, and the Builder then moves its arrays into the
 * mesh. Get keeps the results in an array indexed by the enum's value, and NameOf searches that
 * array to go from a mesh back to its name. CreatePrimitive puts a shared mesh on a new object.
 */
#include "platform/render/PrimitiveMeshes.h"

#include <array>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace platform {
namespace {

// Each segment covers 15 degrees. The ring count must stay even so that one ring, number 8 of 16,
// lies on the equator where the capsule is split.
constexpr int kSegments = 24;
constexpr int kRings = 16;

struct Names {
    PrimitiveType type;
    std::string_view name;
};
// Serves lookups both ways, so a new type needs an entry here as well as a slot in Shared().
constexpr Names kNames[] = {
    {PrimitiveType::Sphere, "Sphere"},     {PrimitiveType::Capsule, "Capsule"},
    {PrimitiveType::Cylinder, "Cylinder"}, {PrimitiveType::Cube, "Cube"},
    {PrimitiveType::Plane, "Plane"},       {PrimitiveType::Quad, "Quad"},
    {PrimitiveType::Cone, "Cone"},
};

// Geometry under construction. Triangles are turned to face their vertices' normals, so
// each generator only lists corners; front faces are clockwise (left-handed).
struct Builder {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> t;

    // Returns the index that Tri and Quad take. The three arrays grow together, so an index means
    // the same vertex in each.
    int Vertex(Vector3 p, Vector3 normal, Vector2 texcoord) {
        v.push_back(p);
        n.push_back(normal.normalized());
        uv.push_back(texcoord);
        return static_cast<int>(v.size()) - 1;
    }
    void Tri(int a, int b, int c) {
        Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
        if (face.sqrMagnitude() < 1e-14f) return;  // degenerate (a pole)
        // The cross product points to the side from which a, b, c run clockwise. If that is
        // against the summed normals, swapping two corners turns the triangle over.
        if (Vector3::Dot(face, n[a] + n[b] + n[c]) < 0.0f) std::swap(b, c);
        t.insert(t.end(), {a, b, c});
    }
    // The corners must go around the outline in order, either way; a to c is the diagonal.
    void Quad(int a, int b, int c, int d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
    // Moves the arrays out, so a Builder serves for one mesh.
    void Into(Mesh& mesh) {
        mesh.Clear();
        mesh.vertices(std::move(v));
        mesh.normals(std::move(n));
        mesh.uv(std::move(uv));
        mesh.triangles(std::move(t));
    }
};

// Each face has four vertices of its own, 24 in all, because a shared corner could not carry three
// flat normals.
void Cube(Builder& b) {
    const Vector3 normals[6] = {Vector3::right(), Vector3::left(),    Vector3::up(),
                                Vector3::down(),  Vector3::forward(), Vector3::back()};
    for (const Vector3& normal : normals) {
        // On the top and bottom faces the up axis would be parallel to the normal and the cross
        // product zero, so forward takes its place.
        Vector3 up = std::fabs(normal.y) > 0.5f ? Vector3::forward() : Vector3::up();
        // For the back face, normal (0, 0, -1), up is +y and right comes out as +x, so the texture
        // reads upright to a viewer facing it.
        Vector3 right = Vector3::Cross(up, -normal);
        Vector3 c = normal * 0.5f;
        int i0 = b.Vertex(c - right * 0.5f - up * 0.5f, normal, {0, 0});
        int i1 = b.Vertex(c - right * 0.5f + up * 0.5f, normal, {0, 1});
        int i2 = b.Vertex(c + right * 0.5f + up * 0.5f, normal, {1, 1});
        int i3 = b.Vertex(c + right * 0.5f - up * 0.5f, normal, {1, 0});
        b.Quad(i0, i1, i2, i3);
    }
}

// Latitude rings; `stretch` moves the upper half up and the lower half down (capsule).
void Sphere(Builder& b, float radius, float stretch) {
    // The capsule has 17 bands instead of 16: rows 8 and 9 are both the equator, one lifted and
    // one lowered. With radius 0.5 and stretch 0.5 they lie at y = 0.5 and -0.5, and the poles at
    // 1 and -1.
    const int rings = stretch > 0 ? kRings + 1 : kRings;
    std::vector<int> grid;
    for (int i = 0; i <= rings; ++i) {
        // A capsule repeats the equator so its cylinder part has straight normals.
        int ring = stretch > 0 && i > kRings / 2 ? i - 1 : i;
        float theta = Mathf::PI * ring / kRings;
        float lift = stretch > 0 ? (i <= kRings / 2 ? stretch : -stretch) : 0.0f;
        // The last column repeats the first position with u = 1; without it the final segment
        // would run the texture backwards to 0.
        for (int j = 0; j <= kSegments; ++j) {
            float phi = 2.0f * Mathf::PI * j / kSegments;
            Vector3 dir(std::sin(theta) * std::cos(phi), std::cos(theta),
                        std::sin(theta) * std::sin(phi));
            grid.push_back(b.Vertex(
                dir * radius + Vector3(0, lift, 0), dir,
                {static_cast<float>(j) / kSegments, 1.0f - static_cast<float>(i) / rings}));
        }
    }
    // Rows are kSegments + 1 wide because of the repeated column. At the poles a whole row falls
    // on one point, and Tri drops the triangles that collapse.
    const int row = kSegments + 1;
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < kSegments; ++j)
            b.Quad(grid[i * row + j], grid[i * row + j + 1], grid[(i + 1) * row + j + 1],
                   grid[(i + 1) * row + j]);
}

// The normal alone decides which way the disc faces, since Tri orders the corners by it. The rim
// has its own vertices, apart from the side's, so the edge is shaded sharp.
void Disc(Builder& b, float y, float radius, Vector3 normal) {
    int centre = b.Vertex({0, y, 0}, normal, {0.5f, 0.5f});
    std::vector<int> rim;
    for (int j = 0; j <= kSegments; ++j) {
        float phi = 2.0f * Mathf::PI * j / kSegments;
        float c = std::cos(phi), s = std::sin(phi);
        rim.push_back(
            b.Vertex({c * radius, y, s * radius}, normal, {0.5f + c * 0.5f, 0.5f + s * 0.5f}));
    }
    for (int j = 0; j < kSegments; ++j) b.Tri(centre, rim[j], rim[j + 1]);
}

// A side from radius r0 at y0 to radius r1 at y1.
void Side(Builder& b, float y0, float r0, float y1, float r1) {
    std::vector<int> lo, hi;
    // How far the normal tilts upwards: 0 for the cylinder, (0.5 - 0) / 1 = 0.5 for the cone. The
    // heights y0 and y1 must differ.
    float slope = (r0 - r1) / (y1 - y0);
    for (int j = 0; j <= kSegments; ++j) {
        float phi = 2.0f * Mathf::PI * j / kSegments;
        float c = std::cos(phi), s = std::sin(phi);
        Vector3 normal(c, slope, s);
        float u = static_cast<float>(j) / kSegments;
        lo.push_back(b.Vertex({c * r0, y0, s * r0}, normal, {u, 0}));
        hi.push_back(b.Vertex({c * r1, y1, s * r1}, normal, {u, 1}));
    }
    for (int j = 0; j < kSegments; ++j) {
        // At a tip the upper corners coincide, so one triangle per segment is enough. The tip
        // still has a vertex per column, each with its own normal.
        if (r1 > 0.0f)
            b.Quad(lo[j], lo[j + 1], hi[j + 1], hi[j]);
        else
            b.Tri(lo[j], lo[j + 1], hi[j]);
    }
}

void Grid(Builder& b, float size, int cells) {
    const int row = cells + 1;
    // Indices start after the vertices already in the builder.
    int first = static_cast<int>(b.v.size());
    for (int i = 0; i <= cells; ++i)
        for (int j = 0; j <= cells; ++j) {
            float u = static_cast<float>(j) / cells, w = static_cast<float>(i) / cells;
            b.Vertex({(u - 0.5f) * size, 0, (w - 0.5f) * size}, Vector3::up(), {u, w});
        }
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            // Corner a and its neighbours in this row and the next: 10 cells a side give 121
            // vertices and 200 triangles.
            int a = first + i * row + j;
            b.Quad(a, a + 1, a + row + 1, a + row);
        }
}

void Quad(Builder& b) {
    Vector3 n = Vector3::back();
    int i0 = b.Vertex({-0.5f, -0.5f, 0}, n, {0, 0});
    int i1 = b.Vertex({-0.5f, 0.5f, 0}, n, {0, 1});
    int i2 = b.Vertex({0.5f, 0.5f, 0}, n, {1, 1});
    int i3 = b.Vertex({0.5f, -0.5f, 0}, n, {1, 0});
    b.Quad(i0, i1, i2, i3);
}

// Seven slots, one for each enum value; the size must follow the enum.
std::array<Ref<Mesh>, 7>& Shared() {
    static std::array<Ref<Mesh>, 7> meshes;
    return meshes;
}

}  // namespace

void PrimitiveMeshes::Build(PrimitiveType type, Mesh& mesh) {
    Builder b;
    switch (type) {
        case PrimitiveType::Cube:
            Cube(b);
            break;
        case PrimitiveType::Sphere:
            Sphere(b, 0.5f, 0.0f);
            break;
        case PrimitiveType::Capsule:
            Sphere(b, 0.5f, 0.5f);
            break;
        case PrimitiveType::Cylinder:
            Side(b, -1.0f, 0.5f, 1.0f, 0.5f);
            Disc(b, 1.0f, 0.5f, Vector3::up());
            Disc(b, -1.0f, 0.5f, Vector3::down());
            break;
        case PrimitiveType::Cone:
            Side(b, -0.5f, 0.5f, 0.5f, 0.0f);
            Disc(b, -0.5f, 0.5f, Vector3::down());
            break;
        case PrimitiveType::Plane:
            Grid(b, 10.0f, 10);
            break;
        case PrimitiveType::Quad:
            Quad(b);
            break;
    }
    b.Into(mesh);
}

// An empty slot is built and filled here. Each caller gets the same mesh, so editing it changes
// every object that uses it; Build into a fresh mesh gives a private one.
Mesh* PrimitiveMeshes::Get(PrimitiveType type) {
    Ref<Mesh>& slot = Shared()[static_cast<std::size_t>(type)];
    if (slot) return slot.get();
    Mesh* mesh = Mesh::Create(std::string(Name(type)));
    Build(type, *mesh);
    slot = Ref<Mesh>(mesh);
    return mesh;
}

// Names must match exactly, including case; an unknown one gives no value, which Find turns into
// null.
std::optional<PrimitiveType> PrimitiveMeshes::Parse(std::string_view name) {
    if (name == "Box") return PrimitiveType::Cube;
    for (const Names& n : kNames)
        if (n.name == name) return n.type;
    return std::nullopt;
}

Mesh* PrimitiveMeshes::Find(std::string_view name) {
    auto type = Parse(name);
    return type ? Get(*type) : nullptr;
}

std::string_view PrimitiveMeshes::Name(PrimitiveType type) {
    for (const Names& n : kNames)
        if (n.type == type) return n.name;
    return {};
}

std::string_view PrimitiveMeshes::NameOf(const Mesh* mesh) {
    // Slots not built yet hold null, so without this check a null mesh would match the first of
    // them.
    if (!mesh) return {};
    for (std::size_t i = 0; i < Shared().size(); ++i)
        if (Shared()[i].get() == mesh) return Name(static_cast<PrimitiveType>(i));
    return {};
}

// Mesh and material are both the shared ones, so a new object makes no copies.
GameObject* CreatePrimitive(PrimitiveType type) {
    GameObject* go = GameObject::Create(std::string(PrimitiveMeshes::Name(type)));
    go->AddComponent<MeshFilter>()->sharedMesh(PrimitiveMeshes::Get(type));
    go->AddComponent<MeshRenderer>()->sharedMaterial(Material::Default());
    return go;
}

}  // namespace platform
