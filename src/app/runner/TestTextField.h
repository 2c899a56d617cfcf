#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/TextInput.h"
#include "engine/core/TextSource.h"

#include <string>

namespace app {

// A fixture of the test scenes: an input that shows what was typed and
// stores it in the string preference `preference`.
class TestTextField : public engine::Component, public engine::TextInput, public engine::TextSource {
public:
    std::string text;
    std::string preference = "test_text";

    static void describe(engine::ComponentType::Builder<TestTextField>& type)
    {
        type.field("text", &TestTextField::text).field("preference", &TestTextField::preference);
    }

    void typeText(const std::string& typed) override;
    std::string displayedText() const override { return text; }
};

} // namespace app
