#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

namespace engine {
class InputField;
}

namespace Orlindel::Tallybook {

// One button of the demonstration screen: its click actions (bound by
// name in the scene) pass the texts of its input fields to
// SaveFileManager::instance. Without a screen, or without a needed field,
// the action is logged and skipped.
class ButtonScript : public engine::Component {
public:
    engine::Handle<engine::InputField> text;
    engine::Handle<engine::InputField> text2;

    static void describe(engine::ComponentType::Builder<ButtonScript>& type);

    void Create();
    void Open();
    void Add();
    void DeleteKey();
    void Refresh();
    void Close();
    void DeleteSavefile();
};

} // namespace Orlindel::Tallybook
