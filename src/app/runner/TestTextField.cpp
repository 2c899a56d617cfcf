/*
 * Replaces the whole text with each typed string, then stores that same value.
 */
#include "app/runner/TestTextField.h"

#include "engine/services/Preferences.h"

namespace app {

void TestTextField::typeText(const std::string& typed)
{
    text = typed;
    engine::Preferences::instance().setString(preference, text);
}

} // namespace app
