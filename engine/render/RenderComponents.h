#pragma once

namespace engine {

// Registers the render module's components with the component registry, so
// templates and scenes can name them: Camera, CameraRig, MeshFilter,
// MeshRenderer, ParticleSystemRenderer, SkinnedMeshRenderer, SpriteRenderer.
void RegisterRenderComponents();

} // namespace engine
