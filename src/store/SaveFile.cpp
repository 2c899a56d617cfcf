/*
 * Runs a transactional key-value store over a tree file and a block file. Opening checks the name
 * and folder, then reopens the pair, or builds a new one after setting unreadable files aside, and
 * marks the object open as its last act. Single changes and batches both pass through
 * commitOrRollBack, which closes the file when even the rollback fails. Public operations test
 * `open` before they touch `tree`, which is null on a closed file. The static functions work on
 * names in a folder and need no SaveFile object.
 */
#include "store/SaveFile.h"

#include "store/ApplicationError.h"
#include "store/BplusTreeBytes.h"
#include "store/BplusTreeKeyMissing.h"
#include "store/IOException.h"
#include "store/PosixFileSystem.h"

#include "engine/services/Application.h"
#include "engine/services/Clock.h"
#include "engine/services/Log.h"
#include "engine/services/Settings.h"

#include <algorithm>

namespace Orlindel::Tallybook {
namespace {

using Treewright::FileSystem;
using Treewright::IOException;

// Longest key in bytes. createPair builds the tree with it, and Commit tests it up front so that
// an overlong key stops a batch before a hook runs.
constexpr int KEYLENGTH = 255;
// The block file grows by this many blocks (64 KiB) at a time, so that most
// commits do not change its size (a cheaper sync).
constexpr int GROWTHBLOCKS = 64;
const char* const TREEEXTENSION = ".save";
const char* const BLOCKEXTENSION = ".block";
// Where a new pair is written before it is renamed into place.
const char* const NEWSUFFIX = ".new";

// The local static is built on first use, so a hook can be set even from another file's static
// initializer.
SaveFile::UnlockHook& unlockHook()
{
    static SaveFile::UnlockHook hook;
    return hook;
}

std::shared_ptr<FileSystem> defaultFiles()
{
    static auto files = std::make_shared<Treewright::PosixFileSystem>();
    return files;
}

std::string inQuotes(const std::string& name)
{
    return "\"" + name + "\"";
}

// "saves" and "saves/" both give "saves/slot.save"; an empty folder leaves the name relative to
// the working directory.
std::string join(const std::string& folder, const std::string& file)
{
    if (folder.empty())
        return file;
    return folder.back() == '/' ? folder + file : folder + "/" + file;
}

// A save-file name must be one plain file name.
bool isPlainName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Unsigned, because a UTF-8 byte such as 0xC3 would be negative in a signed char and be
        // taken for a control character.
        auto byte = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F;
    });
}

std::string notOpenMessage(const std::string& name, const std::string& error)
{
    return "Error while opening the save file, check that save file " + inQuotes(name) + " is not already open\n" +
           error;
}

std::vector<uint8_t> bytesOf(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::string persistentFolder()
{
    return engine::Application::persistentDataPath().string();
}

} // namespace

void SaveFile::SetNamelessUnlockHook(UnlockHook hook)
{
    unlockHook() = std::move(hook);
}

SaveFile::SaveFile(const std::string& filename) : SaveFile(filename, persistentFolder()) {}

SaveFile::SaveFile(const std::string& filename, const std::string& path) : SaveFile(filename, path, defaultFiles()) {}

// The `files`, `filename` and `path` read here are the parameters, which hide the members of the
// same name. A null `files` selects the default layer. An opening that ends in a logged error
// still constructs the object, so callers ask IsOpen().
SaveFile::SaveFile(const std::string& filename, const std::string& path, std::shared_ptr<Treewright::FileSystem> files)
    : files(files ? std::move(files) : defaultFiles()), syncCommits(engine::Settings::getBool("store_sync", true))
{
    OpenSaveFile(filename, path);
}

SaveFile::~SaveFile()
{
    if (!open)
        return;
    // An exception that left the destructor would end the program, so it is logged instead.
    try {
        Close();
    } catch (const std::exception& error) {
        engine::Log::error(std::string("Error while closing the save file: ") + error.what());
    }
}

// The members `filename` and `path` change only on success, so a failed attempt keeps the names
// that ReOpen uses.
void SaveFile::OpenSaveFile(const std::string& name, const std::string& folder)
{
    if (open) {
        engine::Log::error("You are tring to open an already opened save file (" + inQuotes(filename) + ")");
        return;
    }
    if (!isPlainName(name)) {
        engine::Log::error(notOpenMessage(name, "a save file name must be a single plain file name"));
        return;
    }
    std::string treePath = join(folder, name + TREEEXTENSION);
    std::string blockPath = join(folder, name + BLOCKEXTENSION);
    try {
        if (!files->directoryExists(folder.empty() ? "." : folder))
            throw IOException(IOException::Kind::DirectoryMissing, "no such folder: " + folder);
        bool hasTree = files->exists(treePath);
        bool hasBlock = files->exists(blockPath);
        std::unique_ptr<Treewright::BplusTreeBytes> store;
        if (hasTree && hasBlock) {
            // Here only an ApplicationError counts as damage and moves the files. An IOException
            // that is not one goes to the outer handler, which leaves the pair where it is.
            try {
                store = Treewright::BplusTreeBytes::ReOpen(*files, treePath, blockPath);
            } catch (const Treewright::ApplicationError& damage) {
                keepAside(name, {treePath, blockPath}, damage.what());
            }
        } else if (hasTree || hasBlock) {
            keepAside(name, {hasTree ? treePath : blockPath}, "one file of the pair is missing");
        }
        if (!store)
            store = createPair(folder, treePath, blockPath);
        store->SetSyncOnCommit(syncCommits);
        store->blockFile().SetGrowthBlocks(GROWTHBLOCKS);
        tree = std::move(store);
    } catch (const IOException& error) {
        if (error.kind() == IOException::Kind::DirectoryMissing)
            engine::Log::error(std::string("Error while opening the save file, check that the specified directory "
                                           "exists\n") +
                               error.what());
        else
            engine::Log::error(notOpenMessage(name, error.what()));
        return;
    }
    open = true;
    filename = name;
    path = folder;
}

void SaveFile::keepAside(const std::string& name, const std::vector<std::string>& paths, const std::string& reason)
{
    // Taken once, so that both files of a pair get the same suffix and can be matched later.
    std::string suffix = ".damaged-" + std::to_string(engine::Clock::utcTicks());
    std::string kept;
    for (const std::string& file : paths) {
        // An IOException here ends up in OpenSaveFile's handler, so no new pair is made over files
        // that could not be moved.
        files->rename(file, file + suffix);
        kept += (kept.empty() ? "" : ", ") + file + suffix;
    }
    engine::Log::error("The save file " + inQuotes(name) + " could not be read (" + reason + "); its files were kept as " +
                       kept + " and a new, empty save file was made");
}

// Builds the pair under temporary names, so that a crash while writing leaves no half-written file
// under the real ones. The streams stay open across the renames, and the returned store goes on
// using them.
std::unique_ptr<Treewright::BplusTreeBytes> SaveFile::createPair(const std::string& folder, const std::string& treePath,
                                                                 const std::string& blockPath)
{
    std::string newBlock = blockPath + NEWSUFFIX;
    std::string newTree = treePath + NEWSUFFIX;
    std::shared_ptr<Treewright::Stream> blockfile = files->open(newBlock, FileSystem::Mode::CreateOrTruncate, true);
    std::shared_ptr<Treewright::Stream> treefile = files->open(newTree, FileSystem::Mode::CreateOrTruncate, true);
    auto store = Treewright::BplusTreeBytes::Initialize(treefile, blockfile, KEYLENGTH);
    blockfile->flush();
    treefile->flush();
    // The contents must reach the disk before the renames, or a power loss could leave the final
    // names on incomplete files.
    if (syncCommits) {
        blockfile->sync();
        treefile->sync();
    }
    // A crash between the two renames leaves a lone block file, which the next opening sets aside
    // as half a pair.
    files->rename(newBlock, blockPath);
    files->rename(newTree, treePath);
    // The renames are changes to the folder, and outlast a power loss for certain only once the
    // folder itself is synced.
    if (syncCommits)
        files->syncDirectory(folder.empty() ? "." : folder);
    return store;
}

void SaveFile::logClosed(const char* operation) const
{
    engine::Log::error(std::string("You are tring to use \"") + operation + "\" on a save file that is not open. (" +
                       inQuotes(filename) + ")");
}

void SaveFile::runUnlockHook(const std::string& gunName, const std::string& skinName)
{
    if (unlockHook())
        unlockHook()(gunName, skinName);
}

// `change` edits the tree and must not commit by itself. The caller gets the original exception
// even when the rollback fails too.
void SaveFile::commitOrRollBack(const std::function<void()>& change, bool* passedCommitPoint)
{
    int64_t commitsBefore = tree->treeFile().commitCount();
    try {
        change();
        tree->Commit();
    } catch (...) {
        // Tells a failure before the commit point from a later one: a count of 7 before and after
        // means nothing was stored, 8 after means the change is in the file. Read before the
        // rollback, because closeQuietly destroys the tree.
        bool committed = tree->treeFile().commitCount() != commitsBefore;
        try {
            tree->Abort();
        } catch (const std::exception& error) {
            engine::Log::error(std::string("The save file ") + inQuotes(filename) +
                               " could not roll back a failed change and was closed: " + error.what());
            // After a failed rollback the tree may still hold part of the change, and a later
            // commit could store it. Closing turns later calls into logged errors instead.
            closeQuietly();
        }
        if (passedCommitPoint)
            *passedCommitPoint = committed;
        throw;
    }
}

void SaveFile::closeQuietly()
{
    open = false;
    try {
        tree->Shutdown();
    } catch (const std::exception&) {
        // The streams close in their destructors.
    }
    tree.reset();
}

void SaveFile::storeText(const std::string& key, const std::string& text)
{
    commitOrRollBack([&] { tree->Set(key, bytesOf(text)); });
}

std::optional<nlohmann::ordered_json> SaveFile::loadValue(const std::string& key)
{
    std::optional<std::vector<uint8_t>> bytes = tree->Find(key);
    if (!bytes)
        return std::nullopt;
    // The view points into `bytes`, which must outlive the decoding.
    return SaveJson::decode(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

void SaveFile::Delete(const std::string& key)
{
    if (!open) {
        logClosed("delete");
        return;
    }
    // Tested first, so that a missing key costs no commit and no sync.
    if (!tree->ContainsKey(key))
        return;
    commitOrRollBack([&] { tree->RemoveKey(key); });
}

bool SaveFile::Commit(const SaveBatch& batch)
{
    if (!open) {
        logClosed("commit");
        return false;
    }
    const std::vector<SaveBatch::Change>& changes = batch.changes();
    // All keys are checked before the first hook runs, since the rollback covers the tree but not
    // what a hook did. A key of exactly 255 bytes passes.
    for (const SaveBatch::Change& change : changes) {
        if (change.key.size() > static_cast<size_t>(KEYLENGTH)) {
            engine::Log::error("The save file " + inQuotes(filename) + " did not commit a batch of " +
                               std::to_string(changes.size()) + " changes: the key \"" + change.key +
                               "\" is longer than " + std::to_string(KEYLENGTH) + " bytes");
            return false;
        }
    }
    // Comes after the open test, so even an empty batch gets false on a closed file.
    if (changes.empty())
        return true;
    // Stays false when a hook throws, because commitOrRollBack has not run by then.
    bool stored = false;
    try {
        for (const SaveBatch::Change& change : changes)
            if (change.unlock)
                runUnlockHook(change.unlock->first, change.unlock->second);
        commitOrRollBack(
            [&] {
                // ContainsKey is asked at each removal, not up front, because an earlier change of
                // the same batch may have added or removed the key.
                for (const SaveBatch::Change& change : changes) {
                    if (change.text)
                        tree->Set(change.key, bytesOf(*change.text));
                    else if (tree->ContainsKey(change.key))
                        tree->RemoveKey(change.key);
                }
            },
            &stored);
    } catch (const std::exception& error) {
        // Past the commit point the batch is in the file: reporting a failure
        // would make the caller undo what it just stored.
        engine::Log::error("The save file " + inQuotes(filename) + (stored ? " stored" : " did not commit") +
                           " a batch of " + std::to_string(changes.size()) + " changes" +
                           (stored ? " but failed after its commit point: " : ": ") + error.what());
        return stored;
    }
    return true;
}

bool SaveFile::HasKey(const std::string& key)
{
    if (!open) {
        logClosed("hasKey");
        return false;
    }
    return tree->ContainsKey(key);
}

std::optional<std::vector<std::string>> SaveFile::GetKeys()
{
    if (!open) {
        logClosed("getKeys");
        return std::nullopt;
    }
    std::vector<std::string> keys;
    // Each step asks for the key after the last one; an empty store has no first key and gives an
    // empty list, unlike the nullopt of a closed file.
    for (std::optional<std::string> key = tree->FirstKey(); key; key = tree->NextKey(*key))
        keys.push_back(*key);
    return keys;
}

void SaveFile::Close()
{
    if (!open) {
        engine::Log::error("You are tring to close a save file that is not open. (" + inQuotes(filename) + ")");
        return;
    }
    // The state is cleared before the calls that can throw. If one does, the object already counts
    // as closed, `store` is freed during unwinding and the destructor does not try again.
    open = false;
    std::unique_ptr<Treewright::BplusTreeBytes> store = std::move(tree);
    store->Abort();
    store->Shutdown();
}

void SaveFile::ReOpen()
{
    // Before the first successful opening both members are empty, and the empty name is refused
    // with a logged error.
    OpenSaveFile(filename, path);
}

void SaveFile::DeleteSaveFile(const std::string& filename)
{
    DeleteSaveFile(filename, persistentFolder());
}

void SaveFile::DeleteSaveFile(const std::string& filename, const std::string& path)
{
    DeleteSaveFile(filename, path, *defaultFiles());
}

void SaveFile::DeleteSaveFile(const std::string& filename, const std::string& path, Treewright::FileSystem& files)
{
    try {
        if (!isPlainName(filename))
            throw IOException(IOException::Kind::Other, "a save file name must be a single plain file name");
        // The lock is tested just before each removal. If the block file fails, the tree file is
        // already gone, and a later opening treats what is left as half a pair.
        for (const char* extension : {TREEEXTENSION, BLOCKEXTENSION}) {
            std::string file = join(path, filename + extension);
            if (files.isLocked(file))
                throw IOException(IOException::Kind::Locked, "the save file is open: " + file);
            files.remove(file);
        }
    } catch (const IOException& error) {
        engine::Log::error("Error while deleting the save file, check that save file " + inQuotes(filename) +
                           " is not open and that it exists.\n" + error.what());
    }
}

std::vector<std::string> SaveFile::GetSaveFileList()
{
    return GetSaveFileList(persistentFolder());
}

std::vector<std::string> SaveFile::GetSaveFileList(const std::string& path)
{
    return GetSaveFileList(path, *defaultFiles());
}

std::vector<std::string> SaveFile::GetSaveFileList(const std::string& path, Treewright::FileSystem& files)
{
    std::vector<std::string> names;
    std::string extension = TREEEXTENSION;
    // "slot1.save" becomes "slot1". Files ending in ".save.new" or carrying a ".damaged-" suffix
    // do not end in the extension and so are not listed.
    for (const std::string& file : files.list(path.empty() ? "." : path, extension))
        names.push_back(file.substr(0, file.size() - extension.size()));
    return names;
}

} // namespace Orlindel::Tallybook
