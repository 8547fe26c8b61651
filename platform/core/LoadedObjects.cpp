/*
 * Takes a snapshot of the current world's objects and estimates what each one holds in memory. All
 * does the walk that CountAll and the header's OfType build on, while CountSceneObjects walks the
 * game objects itself. Without a current world, lists are empty and counts are zero.
 */
#include "platform/core/LoadedObjects.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace platform {

std::vector<Object*> LoadedObjects::All() {
    std::vector<Object*> out;
    World* world = World::CurrentOrNull();
    if (!world) return out;
    world->ForEachGameObjectAnywhere([&](GameObject* go) {
        out.push_back(go);
        for (const auto& c : go->components()) out.push_back(c.get());
    });
    world->ForEachAsset([&](Object* asset) { out.push_back(asset); });
    // Instance ids are unique, so the order does not depend on how the world stores its objects.
    std::sort(out.begin(), out.end(), [](const Object* a, const Object* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
    return out;
}

int LoadedObjects::CountAll() {
    // Builds and sorts the whole list just to count it, so it costs as much as All.
    return static_cast<int>(All().size());
}

int LoadedObjects::CountSceneObjects() {
    int count = 0;
    if (World* world = World::CurrentOrNull())
        world->ForEachGameObjectAnywhere([&](GameObject* go) {
            // Objects without scene data are left out, as are those whose scene is an asset.
            if (go->sceneData() && !go->sceneData()->isAsset) ++count;
        });
    return count;
}

std::int64_t LoadedObjects::RuntimeMemorySize(const Object* object) {
    if (!object) return 0;
    // Four bytes per pixel: 256 x 256 gives 262144. Widening the width first makes the whole
    // product 64-bit.
    if (auto* t = dynamic_cast<const Texture2D*>(object))
        return static_cast<std::int64_t>(t->width()) * t->height() * 4;
    if (auto* rt = dynamic_cast<const RenderTexture*>(object))
        return static_cast<std::int64_t>(rt->width()) * rt->height() * (4 + rt->depth() / 8);
    if (auto* m = dynamic_cast<const Mesh*>(object))
        return static_cast<std::int64_t>(
            m->vertices().size() * sizeof(Vector3) + m->normals().size() * sizeof(Vector3) +
            m->colors().size() * sizeof(Color) + m->uv().size() * sizeof(Vector2) +
            m->triangles().size() * sizeof(int));
    if (auto* a = dynamic_cast<const AudioClip*>(object))
        return static_cast<std::int64_t>(a->data().size() * sizeof(std::int16_t));
    if (auto* s = dynamic_cast<const Shader*>(object))
        return static_cast<std::int64_t>(sizeof(Shader) + s->source().vertex.size() +
                                         s->source().fragment.size());
    if (dynamic_cast<const Material*>(object)) return static_cast<std::int64_t>(sizeof(Material));
    // Game objects and other kinds not matched above count as the base record only, not their real
    // size.
    return static_cast<std::int64_t>(sizeof(Object));
}

}  // namespace platform
