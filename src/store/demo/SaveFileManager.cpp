/*
 * Drives the save-file demonstration screen: user actions change a SaveFile or the set of files,
 * and then the matching list is rebuilt from the store. Rows are copies of a template placed under
 * a panel, and a refill clears the panel first instead of updating single rows. The entry list
 * depends on saveFile, which Open fills; the file list needs no open file. Two block images are
 * switched in opposite directions by Open and Close.
 */
#include "store/demo/SaveFileManager.h"

#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/ui/Text.h"
#include "store/SaveFile.h"

namespace Orlindel::Tallybook {

namespace {

// Removes every row under `panel` (at the end of the frame).
void clearRows(const engine::ObjectHandle& panel)
{
    if (!panel)
        return;
    // Since removal waits for the end of the frame, a refill in the same frame adds its new rows
    // while the old ones are still there.
    for (engine::GameObject* row : panel->children())
        engine::Object::destroy(row);
}

// A copy of `rowTemplate` under `panel`, shown; nullptr (logged) when either is missing.
engine::GameObject* addRow(const engine::ObjectHandle& rowTemplate, const engine::ObjectHandle& panel)
{
    if (!rowTemplate || !panel) {
        engine::Log::error("SaveFileManager: a row template or its panel is not set");
        return nullptr;
    }
    engine::GameObject* row = engine::GameObject::instantiate(*rowTemplate, panel.get());
    if (row)
        row->setActive(true);
    return row;
}

// `path` is looked up from the row itself, as in "Key/Text". A missing object and an object
// without a Text are logged alike, and the row stays in the list without that text.
void setRowText(engine::GameObject& row, const char* path, const std::string& text)
{
    engine::GameObject* at = row.find(path);
    engine::Text* label = at ? at->getComponent<engine::Text>() : nullptr;
    if (!label) {
        engine::Log::error("SaveFileManager: the row " + row.name() + " has no text at " + path);
        return;
    }
    label->text = text;
}

void show(const engine::ObjectHandle& object, bool visible)
{
    if (object)
        object->setActive(visible);
}

} // namespace

engine::Handle<SaveFileManager> SaveFileManager::instance;

// Constructor and destructor are defined here because the header only forward-declares SaveFile,
// and the unique_ptr needs the complete type to delete it.
SaveFileManager::SaveFileManager() = default;
SaveFileManager::~SaveFileManager() = default;

void SaveFileManager::describe(engine::ComponentType::Builder<SaveFileManager>& type)
{
    type.field("savefileListTemplate", &SaveFileManager::savefileListTemplate)
        .field("savefileListPanel", &SaveFileManager::savefileListPanel)
        .field("contentListTemplate", &SaveFileManager::contentListTemplate)
        .field("contentListPanel", &SaveFileManager::contentListPanel)
        .field("contentListTitle", &SaveFileManager::contentListTitle)
        .field("rightBlockImage", &SaveFileManager::rightBlockImage)
        .field("leftBlockImage", &SaveFileManager::leftBlockImage);
}

void SaveFileManager::awake()
{
    // A later manager leaves a living first one in place; once the handle is empty again, the next
    // manager to wake takes it.
    if (!instance)
        instance = engine::Handle<SaveFileManager>(this);
}

void SaveFileManager::start()
{
    RefreshSaveFileList();
}

// `action` ends the logged sentence: "add to" gives "no save file is open to add to".
bool SaveFileManager::requireOpenFile(const char* action) const
{
    if (saveFile)
        return true;
    engine::Log::error(std::string("SaveFileManager: no save file is open to ") + action);
    return false;
}

void SaveFileManager::RefreshSaveFileList()
{
    clearRows(savefileListPanel);
    for (const std::string& name : SaveFile::GetSaveFileList()) {
        if (engine::GameObject* row = addRow(savefileListTemplate, savefileListPanel))
            setRowText(*row, "Background/Text", name);
    }
}

void SaveFileManager::Create(const std::string& name)
{
    // A local SaveFile does the work, so the one held in saveFile and its entry list stay as they
    // are.
    SaveFile created(name);
    created.Close();
    RefreshSaveFileList();
}

void SaveFileManager::Open(const std::string& name)
{
    show(rightBlockImage, false);
    show(leftBlockImage, true);
    saveFile = std::make_unique<SaveFile>(name);
    if (engine::Text* title = contentListTitle.get())
        title->text = name;
    RefreshContentList();
}

void SaveFileManager::RefreshContentList()
{
    clearRows(contentListPanel);
    // The rows are cleared before this check, so without an open file the list ends up empty
    // instead of showing old entries.
    if (!requireOpenFile("list"))
        return;
    const auto keys = saveFile->GetKeys();
    if (!keys)
        return;
    for (const std::string& key : *keys) {
        // Reading the value before adding the row means that a value that is not a text throws
        // without leaving a half-filled row; rows of earlier keys remain. A key without a value
        // shows as "".
        const std::string value = saveFile->Get<std::string>(key).value_or("");
        if (engine::GameObject* row = addRow(contentListTemplate, contentListPanel)) {
            setRowText(*row, "Key/Text", key);
            setRowText(*row, "Value/Text", value);
        }
    }
}

void SaveFileManager::Add(const std::string& key, const std::string& value)
{
    if (!requireOpenFile("add to"))
        return;
    // The std::string argument is stored through SaveValue<std::string>, the same form that
    // RefreshContentList reads back.
    saveFile->Set(key, value);
    RefreshContentList();
}

void SaveFileManager::DeleteKey(const std::string& key)
{
    if (!requireOpenFile("delete from"))
        return;
    saveFile->Delete(key);
    RefreshContentList();
}

void SaveFileManager::Close()
{
    // The blocks switch before the check, so the file block comes back even when no file was open
    // and only an error is logged.
    show(rightBlockImage, true);
    show(leftBlockImage, false);
    if (requireOpenFile("close"))
        saveFile->Close();
}

void SaveFileManager::DeleteSavefile(const std::string& name)
{
    SaveFile::DeleteSaveFile(name);
    RefreshSaveFileList();
}

} // namespace Orlindel::Tallybook
