#pragma once

namespace platform {

class Material;
class RenderTexture;

// What a drawing back-end offers to code outside a frame's camera pass.
class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;
    virtual void Blit(RenderTexture* source, RenderTexture* destination, Material* material) = 0;
};

// Full-screen copies for image effects. Without a drawing back-end (headless) they do
// nothing.
class Graphics {
public:
    // Draws `source` over `destination` (none: the camera's target) through the
    // material's shader, with source as "_MainTex"; without a material, a plain copy.
    static void Blit(RenderTexture* source, RenderTexture* destination,
                     Material* material = nullptr);

    static void SetDevice(GraphicsDevice* device);
    static GraphicsDevice* device();
};

}  // namespace platform
