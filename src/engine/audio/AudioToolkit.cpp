/*
 * Makes AudioSource known to the component registry under the name scene data uses.
 */
#include "engine/audio/AudioToolkit.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

void AudioToolkit::registerComponents(ComponentRegistry& registry)
{
    registry.add<AudioSource>("AudioSource");
}

} // namespace engine
