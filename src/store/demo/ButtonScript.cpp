/*
 * Turns button clicks of the demonstration screen into calls on SaveFileManager::instance. Actions
 * that need a text go through withText, which finds the screen, reads the first input field and
 * calls the given lambda only when both are there. Refresh and Close need no text and ask for the
 * screen directly. Nothing is remembered between clicks, so each action works with the field texts
 * of that moment.
 */
#include "store/demo/ButtonScript.h"

#include <optional>
#include <string>

#include "engine/services/Log.h"
#include "engine/ui/InputField.h"
#include "store/demo/SaveFileManager.h"

namespace Orlindel::Tallybook {

namespace {

SaveFileManager* screen(const char* action)
{
    SaveFileManager* manager = SaveFileManager::instance.get();
    if (!manager)
        engine::Log::error(std::string("ButtonScript: no save-file screen for ") + action);
    return manager;
}

// Only an unset handle gives nullopt; an empty field still counts as a text, so "" is passed on.
std::optional<std::string> textOf(const engine::Handle<engine::InputField>& field, const char* action)
{
    if (!field) {
        engine::Log::error(std::string("ButtonScript: ") + action + " needs an input field that is not set");
        return std::nullopt;
    }
    return field->text();
}

// Runs `act` on the screen with the first field's text.
template <class F>
void withText(const engine::Handle<engine::InputField>& field, const char* action, F&& act)
{
    SaveFileManager* manager = screen(action);
    // Both lookups run before the test below, so a click that lacks screen and field logs both
    // errors.
    const auto value = textOf(field, action);
    if (manager && value)
        act(*manager, *value);
}

} // namespace

// The quoted names are what the scene binds to, so renaming one here breaks the buttons that use
// it.
void ButtonScript::describe(engine::ComponentType::Builder<ButtonScript>& type)
{
    type.field("text", &ButtonScript::text)
        .field("text2", &ButtonScript::text2)
        .method("Create", &ButtonScript::Create)
        .method("Open", &ButtonScript::Open)
        .method("Add", &ButtonScript::Add)
        .method("DeleteKey", &ButtonScript::DeleteKey)
        .method("Refresh", &ButtonScript::Refresh)
        .method("Close", &ButtonScript::Close)
        .method("DeleteSavefile", &ButtonScript::DeleteSavefile);
}

void ButtonScript::Create()
{
    withText(text, "Create", [](SaveFileManager& m, const std::string& name) { m.Create(name); });
}

void ButtonScript::Open()
{
    withText(text, "Open", [](SaveFileManager& m, const std::string& name) { m.Open(name); });
}

void ButtonScript::DeleteKey()
{
    withText(text, "DeleteKey", [](SaveFileManager& m, const std::string& key) { m.DeleteKey(key); });
}

void ButtonScript::DeleteSavefile()
{
    withText(text, "DeleteSavefile", [](SaveFileManager& m, const std::string& name) { m.DeleteSavefile(name); });
}

void ButtonScript::Add()
{
    // withText reads just one field, so the second is read here first and checked inside the
    // lambda. Capturing it by reference works because withText calls the lambda before it returns.
    const auto value = textOf(text2, "Add");
    withText(text, "Add", [&](SaveFileManager& m, const std::string& key) {
        if (value)
            m.Add(key, *value);
    });
}

void ButtonScript::Refresh()
{
    if (SaveFileManager* manager = screen("Refresh"))
        manager->RefreshSaveFileList();
}

void ButtonScript::Close()
{
    if (SaveFileManager* manager = screen("Close"))
        manager->Close();
}

} // namespace Orlindel::Tallybook
