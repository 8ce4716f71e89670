/*
 * Frees a handle's slot through the one installed releaser, then zeroes it so a second release
 * does nothing.
 */
#include "engine/render/GpuHandle.h"

namespace engine {
namespace {
GpuHandle::Releaser g_releaser = nullptr;
} // namespace

void GpuHandle::SetReleaser(Releaser releaser) {
    g_releaser = releaser;
}

void GpuHandle::Release() {
    if (_slot != 0 && g_releaser)
        g_releaser(_slot, _generation);
    _slot = 0;
    _generation = 0;
}

} // namespace engine
