/*
 * The two steps share no state: one only fills the registry, the other also empties the
 * process-wide tween list.
 */
#include "engine/anim/AnimToolkit.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

void AnimToolkit::registerComponents(ComponentRegistry& registry)
{
    registry.add<Animator>("Animator");
}

void AnimToolkit::install(Engine& engine)
{
    Tweens::install(engine);
}

} // namespace engine
