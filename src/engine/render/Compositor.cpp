/*
 * Keeps the process-wide compositor slot behind current() and install(), and turns pattern offsets
 * into wrapped steps.
 */
#include "engine/render/Compositor.h"

#include <cmath>

#include "engine/render/CpuCompositor.h"

namespace engine {

namespace {
std::shared_ptr<Compositor>& installed()
{
    static std::shared_ptr<Compositor> compositor;
    return compositor;
}
} // namespace

Compositor& Compositor::current()
{
    static CpuCompositor fallback;
    return installed() ? *installed() : fallback;
}

void Compositor::install(std::shared_ptr<Compositor> compositor)
{
    installed() = std::move(compositor);
}

int Compositor::offsetSteps(float offset)
{
    if (!std::isfinite(offset))
        return 0;
    // An offset of -0.25 gives -8 steps; adding 32 before the second remainder wraps that to 24.
    const long steps = std::lround(static_cast<double>(offset) * 32.0);
    return static_cast<int>(((steps % 32) + 32) % 32);
}

} // namespace engine
