/*
 * Adds the demonstration screen's two component types to the registry, each under the name of its
 * class.
 */
#include "store/demo/StoreDemoComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "store/demo/ButtonScript.h"
#include "store/demo/SaveFileManager.h"

namespace Orlindel::Tallybook {

void StoreDemoComponents::registerComponents(engine::ComponentRegistry& registry)
{
    registry.add<SaveFileManager>("SaveFileManager");
    registry.add<ButtonScript>("ButtonScript");
}

} // namespace Orlindel::Tallybook
