#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>

namespace engine {
class Text;
}

// A diagnostic screen part: when its scene starts it retrieves the
// skin-texture bundle (when its pack is on the device) through the
// asset-pack service and appends to `logs` what it did, one line per loaded
// picture ("Finished load of <name>", no separator) or the error ("Couldn't
// load bundle <name> : <error>"). Nothing else uses it.
class BundleLoader : public engine::Component {
public:
    engine::Handle<engine::Text> logs;

    static void describe(engine::ComponentType::Builder<BundleLoader>& type);

protected:
    void start() override;

private:
    engine::Routine loadBundles(std::vector<std::string> names);
    void append(const std::string& line);
};
