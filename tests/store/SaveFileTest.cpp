/*
 * Tests a save file, a key-value store kept in a tree file and a block file, from opening and
 * damage to failed writes and batches. Most tests run on the fixture's in-memory file system,
 * often wrapped in a FaultFileSystem that counts calls or makes a chosen one fail. They look at
 * the result twice: through SaveFile itself, and by opening the pair with the tree store
 * underneath to check its structure. That second look needs the SaveFile closed first, which is
 * why many tests close it or end its scope early. Expected log lines are part of the checks.
 */
#include "StoreChecker.h"
#include "TestRecord.h"

#include "store/BplusTreeBadKeyValue.h"
#include "store/BplusTreeBytes.h"
#include "store/FaultFileSystem.h"
#include "store/IOException.h"
#include "store/MemoryFileSystem.h"
#include "store/SaveBatch.h"
#include "store/SaveFile.h"

#include "engine/services/LogCapture.h"
#include "engine/services/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

using engine::LogCapture;
using engine::LogLevel;
using Orlindel::Tallybook::SaveBatch;
using Orlindel::Tallybook::SaveFile;
using Treewright::FaultFileSystem;
using Treewright::FaultPlan;
using Treewright::MemoryFileSystem;

namespace {

const std::string DIR = "/data";

TestRecord sampleRecord()
{
    TestRecord r;
    r.isitgun = true;
    r.collection = "furious";
    r.skin_index = 417;
    r.skinrarity = "l";
    r.gun_name = "ak47";
    r.skin_name = "redline";
    r.time = 123456789;
    // Larger than 2 to the 53rd, so this number would lose its last digits if it ever passed
    // through a double on the way to JSON or back.
    r.truetime = 639012345678901234;
    r.st = true;
    r.smallSkin = -1;
    r.sticker2 = "crown";
    r.sticker3 = std::nullopt;
    return r;
}

using Contents = std::map<std::string, std::string>;

// GetKeys gives nullopt for a closed file, which becomes an empty map here. A closed file thus
// looks like an empty one, so check IsOpen first where the difference matters.
Contents contentsOf(SaveFile& file)
{
    Contents all;
    for (const std::string& key : file.GetKeys().value_or(std::vector<std::string>{}))
        all[key] = file.Get<std::string>(key, "");
    return all;
}

class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::setEchoToStderr(false);
        files->addDirectory(DIR);
    }
    // The unlock hook is static and outlives the test, while the hooks set here capture locals of
    // the test by reference. Without the reset a later nameless Set would call into destroyed
    // objects.
    void TearDown() override
    {
        engine::Log::setEchoToStderr(true);
        SaveFile::SetNamelessUnlockHook(nullptr);
    }

    // The stored bytes of a key, read through the store underneath.
    std::string storedText(const std::string& name, const std::string& key)
    {
        auto store = Treewright::BplusTreeBytes::ReOpen(*files, DIR + "/" + name + ".save", DIR + "/" + name + ".block");
        std::vector<uint8_t> bytes = store->Get(key);
        store->Shutdown();
        return std::string(bytes.begin(), bytes.end());
    }

    // Returns an empty string for a sound store, or else a text naming the fault. Pass allowLeaks
    // where blocks may have been written for a change that never committed, as such blocks are
    // neither used nor on the free list.
    std::string checkStore(const std::string& name, bool allowLeaks = false)
    {
        auto store = Treewright::BplusTreeBytes::ReOpen(*files, DIR + "/" + name + ".save", DIR + "/" + name + ".block");
        std::string fault = StoreChecker::check(*store, allowLeaks);
        store->Shutdown();
        return fault;
    }

    // The helpers above read whatever this points to. Tests that need a fresh disk for each round
    // must therefore replace this member and not use a local file system.
    std::shared_ptr<MemoryFileSystem> files = std::make_shared<MemoryFileSystem>();
};

// An opening: the case goes, the prize comes, a counter is replaced, a key
// set and deleted within the batch never shows, a missing key is ignored.
SaveBatch openingBatch()
{
    SaveBatch batch;
    batch.Set("prize", std::string(1500, 'p'));
    batch.Delete("case");
    batch.Set("counter", std::string("2"));
    batch.Set("passing", std::string("gone again"));
    batch.Delete("passing");
    batch.Delete("never stored");
    // Replaces the value queued first, so the last call for a key wins. The 1500 characters above
    // need two blocks and these 400 only one, so the batch also covers a long value that is
    // dropped before it is ever visible.
    batch.Set("prize", std::string(400, 'q'));
    return batch;
}

const Contents BEFORE = {{"case", "origin"}, {"counter", "1"}, {"other", "kept"}};
const Contents AFTER = {{"counter", "2"}, {"other", "kept"}, {"prize", std::string(400, 'q')}};

// Each Set is a commit of its own, with its own writes and syncs. Arm faults and read counters
// after this call, or these commits are counted too.
void fillBefore(SaveFile& file)
{
    for (const auto& [key, value] : BEFORE)
        file.Set(key, value);
}

} // namespace

TEST_F(SaveFileTest, FirstRunCreatesThePairOnDiskAndALaterRunReadsIt)
{
    // This test uses the real disk. The process id in the name keeps test processes that run at
    // the same time out of each other's folder.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("savefile-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        SaveFile file("inventory", dir.string());
        ASSERT_TRUE(file.IsOpen());
        EXPECT_EQ(file.GetKeys(), std::vector<std::string>{});
        EXPECT_EQ(std::filesystem::file_size(dir / "inventory.save"), 44u);
        EXPECT_EQ(std::filesystem::file_size(dir / "inventory.block"), 28u);
        EXPECT_EQ(file.GetName(), "inventory");
        EXPECT_EQ(file.GetPath(), dir.string());
        file.Set("1gift_case", std::string("a gift"));
    }
    {
        SaveFile file("inventory", dir.string());
        ASSERT_TRUE(file.IsOpen());
        EXPECT_EQ(file.Get<std::string>("1gift_case"), "a gift");
    }
    EXPECT_EQ(SaveFile::GetSaveFileList(dir.string()), std::vector<std::string>{"inventory"});
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"inventory.block", "inventory.save"}));
    SaveFile::DeleteSaveFile("inventory", dir.string());
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    std::filesystem::remove_all(dir);
}

TEST_F(SaveFileTest, ARecordIsStoredAsJsonWithIdFirstAndReadsBackExactly)
{
    TestRecord record = sampleRecord();
    {
        SaveFile file("inventory", DIR, files);
        file.Set("123456789akr", record);
        EXPECT_EQ(file.Get("123456789akr", TestRecord{}), record);
    }
    EXPECT_EQ(storedText("inventory", "123456789akr"),
              "{\"$id\":\"1\",\"isitgun\":true,\"isitcase\":false,\"isitbox\":false,\"isitsticker\":false,"
              "\"collection\":\"furious\",\"skin_index\":417,\"skinrarity\":\"l\",\"gun_name\":\"ak47\","
              "\"skin_name\":\"redline\",\"time\":123456789,\"truetime\":639012345678901234,\"st\":true,"
              "\"smallSkin\":-1,\"sticker1\":\"\",\"sticker2\":\"crown\",\"sticker3\":null,\"sticker4\":\"\","
              "\"isitsitckerpack\":false}");
    SaveFile file("inventory", DIR, files);
    TestRecord back = file.Get("123456789akr", TestRecord{});
    EXPECT_EQ(back.truetime, 639012345678901234);
    EXPECT_EQ(back.sticker1, "");
    EXPECT_EQ(back.sticker3, std::nullopt);
}

TEST_F(SaveFileTest, TextOutsideAsciiIsStoredAsQuestionMarks)
{
    SaveFile file("inventory", DIR, files);
    TestRecord record = sampleRecord();
    // One mark replaces one character, not one byte: the accented letter is 2 bytes in UTF-8 and
    // the emoji 4, yet each comes back as a single question mark. The loss happens on storing, so
    // the original text can't be read back.
    record.skin_name = "Caf\xC3\xA9 \xF0\x9F\x98\x80!";
    file.Set("k", record);
    EXPECT_EQ(file.Get("k", TestRecord{}).skin_name, "Caf? ?!");
}

TEST_F(SaveFileTest, MissingKeysAndDefaults)
{
    LogCapture log;
    SaveFile file("inventory", DIR, files);
    // A missing key is a normal answer and not an error: Get returns the default, or nullopt
    // without one, and Delete does nothing. A key that holds another type is different, as the
    // last check shows: Get throws and does not fall back to the default.
    EXPECT_EQ(file.Get<std::string>("nothing", "fallback"), "fallback");
    EXPECT_EQ(file.Get<TestRecord>("nothing"), std::nullopt);
    EXPECT_FALSE(file.HasKey("nothing"));
    file.Delete("nothing");
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
    file.Set("record", sampleRecord());
    EXPECT_THROW(file.Get<std::string>("record", "x"), nlohmann::json::exception) << "a record is not a text";
}

TEST_F(SaveFileTest, KeysListInByteOrder)
{
    SaveFile file("inventory", DIR, files);
    // The order is that of the raw bytes, so digits come before capitals and capitals before small
    // letters: 1 is 0x31, B is 0x42 and a is 0x61. The empty string is a valid key and sorts
    // first.
    for (const char* key : {"b", "B", "2origin_case", "1gift_case", "a", ""})
        file.Set(key, std::string(key));
    EXPECT_EQ(file.GetKeys(), (std::vector<std::string>{"", "1gift_case", "2origin_case", "B", "a", "b"}));
    file.Delete("B");
    EXPECT_FALSE(file.HasKey("B"));
    EXPECT_EQ(file.GetKeys()->size(), 5u);
}

TEST_F(SaveFileTest, UseOfAClosedFileIsLoggedExactly)
{
    SaveFile file("inventory", DIR, files);
    file.Close();
    LogCapture log;
    // On a closed file each call logs one error and returns without throwing. Get with a default
    // gives an empty string here and not the default, unlike Get of a missing key in an open file.
    // The log lines below are compared whole, in call order and with their spelling, so a new
    // wording has to be changed here as well.
    file.Set("k", std::string("v"));
    EXPECT_EQ(file.Get<std::string>("k", "default"), "");
    EXPECT_EQ(file.Get<TestRecord>("k"), std::nullopt);
    file.Delete("k");
    EXPECT_FALSE(file.HasKey("k"));
    EXPECT_EQ(file.GetKeys(), std::nullopt);
    file.Close();
    EXPECT_EQ(log.lines(LogLevel::Error),
              (std::vector<std::string>{
                  "You are tring to use \"set\" on a save file that is not open. (\"inventory\")",
                  "You are tring to use \"get\" on a save file that is not open. (\"inventory\")",
                  "You are tring to use \"get\" on a save file that is not open. (\"inventory\")",
                  "You are tring to use \"delete\" on a save file that is not open. (\"inventory\")",
                  "You are tring to use \"hasKey\" on a save file that is not open. (\"inventory\")",
                  "You are tring to use \"getKeys\" on a save file that is not open. (\"inventory\")",
                  "You are tring to close a save file that is not open. (\"inventory\")",
              }));
    file.ReOpen();
    EXPECT_TRUE(file.IsOpen());
    log.clear();
    file.ReOpen();
    EXPECT_EQ(log.lines(LogLevel::Error),
              std::vector<std::string>{"You are tring to open an already opened save file (\"inventory\")"});
}

TEST_F(SaveFileTest, ANamelessItemUnlocksItsSkinBeforeItIsStored)
{
    std::vector<std::pair<std::string, std::string>> unlocked;
    SaveFile::SetNamelessUnlockHook([&](const std::string& gun, const std::string& skin) { unlocked.emplace_back(gun, skin); });
    {
        SaveFile file("inventory", DIR, files);
        TestRecord plain = sampleRecord();
        file.Set("plain", plain);
        EXPECT_TRUE(unlocked.empty());

        TestRecord nameless = sampleRecord();
        nameless.collection = "nameless";
        nameless.gun_name = "awp";
        nameless.skin_name = "dragon";
        // The key is over the 255-byte limit, so the Set throws, but only after the hook has run:
        // the unlock stays although the item was not stored. A batch behaves differently and
        // checks its keys before it calls a hook.
        std::string longKey(300, 'k');
        EXPECT_THROW(file.Set(longKey, nameless), Treewright::BplusTreeBadKeyValue);
        EXPECT_EQ(unlocked, (std::vector<std::pair<std::string, std::string>>{{"awp", "dragon"}}));
        EXPECT_FALSE(file.HasKey(longKey));
        file.Set("after", std::string("a failed Set leaves the file usable"));
        EXPECT_EQ(file.GetKeys(), (std::vector<std::string>{"after", "plain"}));
    }
    EXPECT_EQ(checkStore("inventory"), "") << "the failed Set's blocks went back to the free list";
}

TEST_F(SaveFileTest, DamagedOrHalfPairsAreKeptAsideAndAFreshPairIsMade)
{
    // The damage is done to a closed, valid pair that holds one key. keptAside names the files
    // that exist afterwards and must survive under a new name, so a half pair lists only the file
    // that is left.
    struct Case {
        const char* what;
        std::function<void(MemoryFileSystem&)> damage;
        std::vector<std::string> keptAside;
    };
    std::vector<Case> cases = {
        {"only the tree file", [](MemoryFileSystem& fs) { fs.remove(DIR + "/inventory.block"); }, {"inventory.save"}},
        {"only the block file", [](MemoryFileSystem& fs) { fs.remove(DIR + "/inventory.save"); }, {"inventory.block"}},
        {"tree header", [](MemoryFileSystem& fs) { fs.contents(DIR + "/inventory.save").data[2] ^= 0xFF; },
         {"inventory.save", "inventory.block"}},
        {"block header", [](MemoryFileSystem& fs) { fs.contents(DIR + "/inventory.block").data[0] = 'x'; },
         {"inventory.save", "inventory.block"}},
        {"empty tree file", [](MemoryFileSystem& fs) { fs.contents(DIR + "/inventory.save").data.clear(); },
         {"inventory.save", "inventory.block"}},
    };
    for (const Case& c : cases) {
        files = std::make_shared<MemoryFileSystem>();
        // The temporary SaveFile is destroyed at the end of the statement, which closes the pair
        // before the damage is done to it.
        files->addDirectory(DIR);
        { SaveFile("inventory", DIR, files).Set("k", std::string("v")); }
        c.damage(*files);
        // Taken after the damage, so the test asks for the damaged bytes themselves to be kept,
        // not for a repaired copy.
        std::map<std::string, std::vector<uint8_t>> before;
        for (const std::string& name : c.keptAside)
            before[name] = files->contents(DIR + "/" + name).data;
        LogCapture log;
        SaveFile file("inventory", DIR, files);
        EXPECT_TRUE(file.IsOpen()) << c.what;
        EXPECT_EQ(file.GetKeys(), std::vector<std::string>{}) << c.what;
        EXPECT_EQ(log.count(LogLevel::Error), 1u) << c.what;
        EXPECT_TRUE(log.hasFragment(LogLevel::Error, "could not be read")) << c.what;
        for (const std::string& name : c.keptAside) {
            std::vector<std::string> aside = files->list(DIR, "");
            // Only the start of the new name is checked, as what follows the marker is left open.
            // rfind with position 0 can match only at the start, so this is a prefix test.
            auto found = std::find_if(aside.begin(), aside.end(),
                                      [&](const std::string& n) { return n.rfind(name + ".damaged-", 0) == 0; });
            ASSERT_NE(found, aside.end()) << c.what << ": " << name;
            EXPECT_EQ(files->contents(DIR + "/" + *found).data, before[name]) << c.what << ": bytes kept";
        }
        EXPECT_EQ(SaveFile::GetSaveFileList(DIR, *files), std::vector<std::string>{"inventory"});
    }
}

TEST_F(SaveFileTest, OnePairHasOneOwner)
{
    SaveFile first("inventory", DIR, files);
    LogCapture log;
    SaveFile second("inventory", DIR, files);
    EXPECT_FALSE(second.IsOpen());
    ASSERT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_EQ(log.lines(LogLevel::Error)[0].rfind(
                  "Error while opening the save file, check that save file \"inventory\" is not already open\n", 0),
              0u);
    log.clear();
    // A save file that failed to open has no name yet, so the message ends in empty quotes and not
    // in the name that was asked for.
    second.Set("k", std::string("v"));
    EXPECT_TRUE(log.has(LogLevel::Error, "You are tring to use \"set\" on a save file that is not open. (\"\")"));

    log.clear();
    SaveFile::DeleteSaveFile("inventory", DIR, *files);
    EXPECT_TRUE(log.hasFragment(LogLevel::Error, "Error while deleting the save file, check that save file "
                                                 "\"inventory\" is not open and that it exists.\n"));
    EXPECT_TRUE(files->exists(DIR + "/inventory.save"));
    first.Close();
    SaveFile::DeleteSaveFile("inventory", DIR, *files);
    EXPECT_FALSE(files->exists(DIR + "/inventory.save"));
    EXPECT_FALSE(files->exists(DIR + "/inventory.block"));
}

TEST_F(SaveFileTest, OpeningErrors)
{
    LogCapture log;
    SaveFile missingFolder("inventory", "/nowhere", files);
    EXPECT_FALSE(missingFolder.IsOpen());
    EXPECT_TRUE(log.hasFragment(LogLevel::Error,
                                "Error while opening the save file, check that the specified directory exists\n"));
    // These names are empty, stand for a folder, or contain a separator or control character. The
    // last one needs its explicit length of 3, because a string built from the bare literal would
    // end at the zero byte and become the valid name a.
    for (const std::string& name : std::vector<std::string>{"", ".", "..", "a/b", "a\\b", "a\nb", std::string("a\0b", 3)}) {
        log.clear();
        SaveFile bad(name, DIR, files);
        EXPECT_FALSE(bad.IsOpen()) << name;
        EXPECT_TRUE(log.hasFragment(LogLevel::Error, "Error while opening the save file, check that save file"));
    }
    EXPECT_TRUE(files->list(DIR, "").empty());
}

TEST_F(SaveFileTest, CommitsSyncWhatTheyMustAndNothingWhenSyncingIsOff)
{
    // Each round uses a new name, so both start from a fresh pair on the same disk. With syncing
    // on, a Set syncs three times and a Delete twice, since it has no value to make durable. The
    // setting is global and is cleared at the end so that later tests don't inherit it.
    for (bool sync : {true, false}) {
        engine::Settings::set("store_sync", sync ? "true" : "false");
        auto faulty = std::make_shared<Treewright::FaultFileSystem>(files);
        SaveFile file(sync ? "synced" : "unsynced", DIR, faulty);
        int64_t before = faulty->plan().syncs();
        file.Set("k", std::string(350, 'v'));
        EXPECT_EQ(faulty->plan().syncs() - before, sync ? 3 : 0) << "new value, tree nodes, tree header";
        before = faulty->plan().syncs();
        file.Delete("k");
        EXPECT_EQ(faulty->plan().syncs() - before, sync ? 2 : 0) << "no new value to sync";
    }
    engine::Settings::clear();
}

TEST_F(SaveFileTest, AFailedChangeIsRolledBackAndAFailedRollBackClosesTheFile)
{
    auto faulty = std::make_shared<Treewright::FaultFileSystem>(files);
    {
        SaveFile file("inventory", DIR, faulty);
        file.Set("kept", std::string("committed"));
        // Fails the second block of a two-block value, after its first.
        faulty->plan().failCall(Treewright::FaultPlan::Call::Write, 2);
        // As JSON the value is 2002 bytes with its quotes, which is more than the 1020 of a head
        // block, so it needs two blocks. The first is written before the fault strikes. The roll
        // back removes the change but leaves that block unused, so the check below allows leaks.
        EXPECT_THROW(file.Set("lost", std::string(2000, 'x')), Treewright::IOException);
        EXPECT_TRUE(file.IsOpen());
        EXPECT_EQ(file.GetKeys(), std::vector<std::string>{"kept"});
        file.Set("next", std::string(2000, 'y'));
        EXPECT_EQ(file.Get<std::string>("next", ""), std::string(2000, 'y'));
    }
    EXPECT_EQ(checkStore("inventory", true), "") << "sound, with the written block of the failed Set leaked";

    SaveFile file("inventory", DIR, faulty);
    // The last argument keeps writes failing from the first one on, until heal is called. The roll
    // back needs to write too, so it fails as well and the file closes itself. Nothing of the
    // Delete was committed, so both keys are there after reopening.
    faulty->plan().failCall(Treewright::FaultPlan::Call::Write, 1, true);
    LogCapture log;
    EXPECT_THROW(file.Delete("kept"), Treewright::IOException);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_TRUE(log.hasFragment(LogLevel::Error, "could not roll back a failed change and was closed"));
    faulty->plan().heal();
    file.ReOpen();
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.GetKeys(), (std::vector<std::string>{"kept", "next"}));
}

TEST_F(SaveFileTest, ABatchAppliesInOrderAsOneCommitWithTheSyncsOfOneSet)
{
    auto faulty = std::make_shared<FaultFileSystem>(files);
    SaveFile file("inventory", DIR, faulty);
    fillBefore(file);
    int64_t syncs = faulty->plan().syncs();
    // Measures what a single Set costs, as the yardstick for the batch of seven calls. The key is
    // deleted again so that the contents can be compared with AFTER.
    file.Set("single", std::string(350, 's'));
    int64_t syncsOfOneSet = faulty->plan().syncs() - syncs;
    file.Delete("single");

    syncs = faulty->plan().syncs();
    EXPECT_TRUE(file.Commit(openingBatch()));
    EXPECT_EQ(faulty->plan().syncs() - syncs, syncsOfOneSet);
    EXPECT_EQ(contentsOf(file), AFTER);

    syncs = faulty->plan().syncs();
    int64_t writes = faulty->plan().writes();
    EXPECT_TRUE(file.Commit(SaveBatch{}));
    EXPECT_EQ(faulty->plan().writes(), writes) << "an empty batch writes nothing";
    EXPECT_EQ(faulty->plan().syncs(), syncs);
    file.Close();
    EXPECT_EQ(checkStore("inventory", true), "");
}

TEST_F(SaveFileTest, EveryFailureOfABatchLeavesTheFileAsItWasAndSaysSo)
{
    // Each call of each kind that the commit makes fails in turn, until the
    // commit gets through. The answer must tell which state the file is in.
    for (FaultPlan::Call call : {FaultPlan::Call::Write, FaultPlan::Call::Sync, FaultPlan::Call::Read,
                                 FaultPlan::Call::Flush, FaultPlan::Call::Length}) {
        // n is the number of the call that fails, counted from failCall on. Each round starts over
        // with a new disk, so it meets exactly one fault and no leftovers of the round before.
        for (int n = 1;; ++n) {
            files = std::make_shared<MemoryFileSystem>();
            files->addDirectory(DIR);
            auto faulty = std::make_shared<FaultFileSystem>(files);
            SaveFile file("inventory", DIR, faulty);
            fillBefore(file);
            faulty->plan().failCall(call, n);
            LogCapture log;
            bool committed = file.Commit(openingBatch());
            faulty->plan().heal();
            // A fault during the roll back closes the file. Reopening it has to bring back a
            // committed state, so the comparison below holds for this path too.
            if (!file.IsOpen())
                file.ReOpen();
            ASSERT_TRUE(file.IsOpen());
            Contents found = contentsOf(file);
            EXPECT_EQ(found, committed ? AFTER : BEFORE) << "call " << int(call) << " #" << n;
            // A true answer with an error in the log means a call failed but the batch still took
            // effect. That round does not end the loop, as later calls may fail in other ways.
            if (committed && log.count(LogLevel::Error) == 0)
                break; // the n-th call was never made: every failing call was tried
            if (!committed) {
                // The count is of queued calls, not of keys: the batch has 7 calls on 5 different
                // keys.
                EXPECT_TRUE(log.hasFragment(LogLevel::Error, "did not commit a batch of 7 changes"))
                    << "call " << int(call) << " #" << n;
            }
            file.Set("afterwards", std::string("the file takes changes"));
            EXPECT_EQ(file.Get<std::string>("afterwards", ""), "the file takes changes");
            file.Close();
            EXPECT_EQ(checkStore("inventory", true), "") << "call " << int(call) << " #" << n;
            ASSERT_LT(n, 5000);
        }
    }
}

TEST_F(SaveFileTest, AKeyOverTheLimitOrAClosedFileRefusesTheWholeBatch)
{
    std::vector<std::pair<std::string, std::string>> unlocked;
    SaveFile::SetNamelessUnlockHook([&](const std::string& gun, const std::string& skin) { unlocked.emplace_back(gun, skin); });
    SaveFile file("inventory", DIR, files);
    fillBefore(file);
    TestRecord nameless;
    nameless.collection = "nameless";
    nameless.gun_name = "awp";
    nameless.skin_name = "dragon";

    // Only the last of the nine calls breaks the limit, with 256 bytes against the 255 allowed.
    // The whole batch is refused before anything happens: no key changes and the hook is not
    // called for the nameless item queued before it. Unlike Set, Commit reports this by returning
    // false and logging, not by throwing.
    SaveBatch tooLong = openingBatch();
    tooLong.Set("fine", nameless);
    tooLong.Set(std::string(256, 'k'), std::string("v"));
    LogCapture log;
    EXPECT_FALSE(file.Commit(tooLong));
    EXPECT_TRUE(log.hasFragment(LogLevel::Error, "is longer than 255 bytes"));
    EXPECT_EQ(contentsOf(file), BEFORE);
    EXPECT_TRUE(unlocked.empty()) << "nothing of a refused batch happens";

    SaveBatch longest;
    longest.Set(std::string(255, 'k'), std::string("v"));
    EXPECT_TRUE(file.Commit(longest));

    file.Close();
    log.clear();
    EXPECT_FALSE(file.Commit(openingBatch()));
    EXPECT_EQ(log.lines(LogLevel::Error),
              std::vector<std::string>{"You are tring to use \"commit\" on a save file that is not open. (\"inventory\")"});
}

TEST_F(SaveFileTest, EachBatchedNamelessSetUnlocksItsSkinInOrderBeforeTheCommit)
{
    std::vector<std::pair<std::string, std::string>> unlocked;
    std::vector<bool> storedWhenUnlocked;
    SaveFile file("inventory", DIR, files);
    // The hook looks into the file while the commit is under way. Two false answers show that the
    // hooks run before the batch's changes can be seen.
    SaveFile::SetNamelessUnlockHook([&](const std::string& gun, const std::string& skin) {
        unlocked.emplace_back(gun, skin);
        storedWhenUnlocked.push_back(file.HasKey("first"));
    });
    TestRecord first;
    first.collection = "nameless";
    first.gun_name = "awp";
    first.skin_name = "dragon";
    TestRecord plain = first;
    plain.collection = "furious";
    TestRecord second = first;
    second.gun_name = "ak47";
    second.skin_name = "redline";

    SaveBatch batch;
    // This item is deleted again two calls later, yet its skin is still unlocked, because each
    // nameless Set counts and not what is left at the end. The plain record has the same gun and
    // skin but another collection, so it unlocks nothing.
    batch.Set("first", first);
    batch.Set("plain", plain);
    batch.Delete("first");
    batch.Set("second", second);
    EXPECT_TRUE(file.Commit(batch));
    EXPECT_EQ(unlocked, (std::vector<std::pair<std::string, std::string>>{{"awp", "dragon"}, {"ak47", "redline"}}));
    EXPECT_EQ(storedWhenUnlocked, (std::vector<bool>{false, false}));
    EXPECT_EQ(file.GetKeys(), (std::vector<std::string>{"plain", "second"}));
    EXPECT_EQ(file.Get<TestRecord>("second")->skin_name, "redline");
}

TEST_F(SaveFileTest, TheBlockFileGrowsManyBlocksAtATimeAndStaysSound)
{
    SaveFile file("inventory", DIR, files);
    // Holds the distinct file sizes seen after each Set, so its count is the number of growth
    // steps. With quotes, 2500 characters take 2502 bytes and three blocks, and 350 take one: 20 *
    // 3 + 180 * 1 = 240 blocks. Three steps give only 192, so a fourth is needed, and 16 blocks
    // are left over. The first Set already grows the file, so the bare 28-byte header is not among
    // the sizes.
    std::set<size_t> sizes;
    for (int i = 0; i < 200; ++i) {
        file.Set("key" + std::to_string(i), std::string(i % 10 == 0 ? 2500 : 350, 'v'));
        sizes.insert(files->contents(DIR + "/inventory.block").data.size());
    }
    // 200 values take 240 blocks: 4 steps of 64 blocks.
    EXPECT_EQ(sizes.size(), 4u);
    EXPECT_EQ(*sizes.rbegin(), 28u + 256u * 1033u);
    file.Close();
    EXPECT_EQ(checkStore("inventory"), "");
}
