#include "platform/render/Graphics.h"

namespace platform {
namespace {

GraphicsDevice*& Device() {
    static GraphicsDevice* device = nullptr;
    return device;
}

}  // namespace

void Graphics::Blit(RenderTexture* source, RenderTexture* destination, Material* material) {
    if (Device()) Device()->Blit(source, destination, material);
}

void Graphics::SetDevice(GraphicsDevice* device) {
    Device() = device;
}

GraphicsDevice* Graphics::device() {
    return Device();
}

}  // namespace platform
