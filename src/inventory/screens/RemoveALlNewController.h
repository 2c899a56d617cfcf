#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

#include <string>
#include <vector>

namespace Orlindel::Tallybook {
class SaveFile;
}

// The "mark all as seen" button beside the inventory grid. When its object
// is enabled it reads the store's keys; it can be tapped only while one of
// those items is unseen, and a tap marks them all seen, asks the grid to
// reload and hides `Panel`. Items stored after the enable are not marked.
class RemoveALlNewController : public engine::Component {
public:
    engine::ObjectHandle Panel;
    Orlindel::Tallybook::SaveFile* database = nullptr;
    std::vector<std::string> keys;

    static void describe(engine::ComponentType::Builder<RemoveALlNewController>& type);

    void InitPanel();
    bool CheckIfCanRemoveNew();
    void RemoveAllNew();
    void HidePanel();

protected:
    void onEnable() override;
};
