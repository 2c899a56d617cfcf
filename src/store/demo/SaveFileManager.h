#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

namespace engine {
class Text;
}

namespace Orlindel::Tallybook {

class SaveFile;

// The save-file demonstration screen: lists the save files of the
// persistent data folder, creates, opens, closes and deletes them, and
// shows, adds and deletes the entries of the open one. Names go through
// SaveFile's own check, so an unsafe name is refused there and logged.
// Actions that need an open file log an error and do nothing without one.
class SaveFileManager : public engine::Component {
public:
    engine::ObjectHandle savefileListTemplate;
    engine::ObjectHandle savefileListPanel;
    engine::ObjectHandle contentListTemplate;
    engine::ObjectHandle contentListPanel;
    engine::Handle<engine::Text> contentListTitle;
    engine::ObjectHandle rightBlockImage;
    engine::ObjectHandle leftBlockImage;
    // The open file, or none.
    std::unique_ptr<SaveFile> saveFile;

    // The screen: the first manager created; empty once it is destroyed.
    static engine::Handle<SaveFileManager> instance;

    SaveFileManager();
    ~SaveFileManager() override;

    static void describe(engine::ComponentType::Builder<SaveFileManager>& type);

    // Rebuilds the file list: one copy of the row template per save file.
    void RefreshSaveFileList();
    // Makes the pair `name` when it does not exist, closes it again and
    // refills the file list.
    void Create(const std::string& name);
    // Opens `name`, shows the entry block and its entries.
    void Open(const std::string& name);
    // Rebuilds the entry list from the open file, every value read as a
    // text; a stored value that is not a text throws the serializer's error
    // (a record cannot be shown here).
    void RefreshContentList();
    // Stores `value` as a text under `key` and refills the entry list.
    void Add(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    // Shows the file block again and closes the open file.
    void Close();
    // Deletes the pair `name` and refills the file list.
    void DeleteSavefile(const std::string& name);

protected:
    void awake() override;
    void start() override;

private:
    bool requireOpenFile(const char* action) const;
};

} // namespace Orlindel::Tallybook
