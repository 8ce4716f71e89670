#pragma once

#include <cstdint>

namespace engine {

// Link between a CPU-side resource (mesh, texture, render texture) and what
// the GL backend uploaded for it. The backend fills it on first use; when the
// resource dies the handle tells the backend to free the GPU copy. Handles
// from a backend that has since shut down are simply stale and re-uploaded.
class GpuHandle {
public:
    GpuHandle() = default;
    // A copied resource gets its own upload.
    GpuHandle(const GpuHandle&) {}
    GpuHandle& operator=(const GpuHandle&) {
        Release();
        return *this;
    }
    ~GpuHandle() { Release(); }

    // The backend's slot for this resource, valid only for the current backend generation.
    std::uint32_t Slot(std::uint32_t generation) const { return generation == _generation ? _slot : 0; }
    void Assign(std::uint32_t slot, std::uint32_t generation) const {
        _slot = slot;
        _generation = generation;
    }
    // Content version that was uploaded (resources with changing content compare it).
    mutable std::uint64_t uploadedVersion = 0;

    // Installed by the active backend: frees a slot of its own generation.
    // A plain function pointer, so that resources freed during static
    // destruction never call into a destroyed object.
    using Releaser = void (*)(std::uint32_t slot, std::uint32_t generation);
    static void SetReleaser(Releaser releaser);

private:
    void Release();

    mutable std::uint32_t _slot = 0;
    mutable std::uint32_t _generation = 0;
};

} // namespace engine
