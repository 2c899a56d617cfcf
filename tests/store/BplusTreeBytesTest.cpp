#include "StoreChecker.h"
#include "StoreTestSupport.h"

#include "store/BplusTreeBadKeyValue.h"
#include "store/BplusTreeBytes.h"
#include "store/BplusTreeKeyMissing.h"
#include "store/MemoryStream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>

using Treewright::BplusTreeBytes;
using Treewright::MemoryStream;

namespace {

struct Store {
    std::shared_ptr<MemoryStream> treeStream = std::make_shared<MemoryStream>();
    std::shared_ptr<MemoryStream> blockStream = std::make_shared<MemoryStream>();
    std::unique_ptr<BplusTreeBytes> store = BplusTreeBytes::Initialize(treeStream, blockStream, 255);

    std::set<int64_t> freeBlocks()
    {
        std::set<int64_t> blocks;
        auto& file = store->blockFile();
        for (int64_t b = file.freeListHead(); b != -1;) {
            blocks.insert(b);
            uint8_t type = 0;
            file.readBlockHeader(b, type, b);
        }
        return blocks;
    }
    std::vector<uint8_t> value(size_t n, uint8_t fill) { return std::vector<uint8_t>(n, fill); }
};

// A stream whose sync waits a moment for a second sync to begin, and that
// writes down "begin tree", "end block" and so on for its syncs, and
// "header" for a write at position 0 of the tree file. Two syncs that ran at
// once show as both begins before both ends.
struct SyncLog {
    std::mutex mutex;
    std::condition_variable changed;
    int begun = 0;
    std::vector<std::string> events;
};

class WatchedStream : public MemoryStream {
public:
    WatchedStream(SyncLog& log, std::string name) : log(log), name(std::move(name)) {}

    void write(int64_t position, const uint8_t* data, size_t length) override
    {
        if (position == 0 && name == "tree") {
            std::lock_guard<std::mutex> lock(log.mutex);
            log.events.push_back("header");
        }
        MemoryStream::write(position, data, length);
    }

    void sync() override
    {
        std::unique_lock<std::mutex> lock(log.mutex);
        log.events.push_back("begin " + name);
        int partner = ++log.begun + 1;
        log.changed.notify_all();
        log.changed.wait_for(lock, std::chrono::milliseconds(250), [&] { return log.begun >= partner; });
        MemoryStream::sync();
        log.events.push_back("end " + name);
    }

private:
    SyncLog& log;
    std::string name;
};

} // namespace

TEST(BplusTreeBytesTest, ACommitSyncsTheNewValueAndNodesTogetherThenTheHeader)
{
    SyncLog log;
    auto tree = std::make_shared<WatchedStream>(log, "tree");
    auto blocks = std::make_shared<WatchedStream>(log, "block");
    auto store = BplusTreeBytes::Initialize(tree, blocks, 255);
    store->Set("k", std::vector<uint8_t>(350, 1));
    store->Commit();
    auto sorted = [](std::vector<std::string> events) {
        std::sort(events.begin(), events.end());
        return events;
    };
    for (int replace = 0; replace < 3; ++replace) {
        log.events.clear();
        store->Set("k", std::vector<uint8_t>(350, 2));
        store->Commit();
        ASSERT_GE(log.events.size(), 7u);
        EXPECT_EQ(sorted({log.events.begin(), log.events.begin() + 2}),
                  (std::vector<std::string>{"begin block", "begin tree"}))
            << "the new value and the new nodes sync in one round";
        EXPECT_EQ(sorted({log.events.begin() + 2, log.events.begin() + 4}),
                  (std::vector<std::string>{"end block", "end tree"}));
        EXPECT_EQ(std::vector<std::string>(log.events.begin() + 4, log.events.begin() + 7),
                  (std::vector<std::string>{"header", "begin tree", "end tree"}))
            << "then the header, synced after its write";
    }

    log.events.clear();
    store->RemoveKey("k");
    store->Commit();
    ASSERT_GE(log.events.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(log.events.begin(), log.events.begin() + 5),
              (std::vector<std::string>{"begin tree", "end tree", "header", "begin tree", "end tree"}))
        << "no new value: the nodes alone, then the header";
    EXPECT_EQ(StoreChecker::check(*store), "");
}

TEST(BplusTreeBytesTest, NewPairIs44And28Bytes)
{
    Store s;
    EXPECT_EQ(s.treeStream->bytes().size(), 44u);
    EXPECT_EQ(s.blockStream->bytes().size(), 28u);
}

TEST(BplusTreeBytesTest, ValuesAreReleasedOnlyWhenNoCommittedStateNeedsThem)
{
    Store s;
    s.store->Set("k", s.value(10, 1));
    s.store->Set("k", s.value(10, 2));
    EXPECT_EQ(s.freeBlocks(), std::set<int64_t>{0}) << "a value stored twice in one transaction is freed at once";
    s.store->Commit();

    s.store->Set("k", s.value(10, 3));
    EXPECT_TRUE(s.freeBlocks().empty()) << "the committed value stays until the commit";
    s.store->Abort();
    EXPECT_EQ(s.store->Get("k"), s.value(10, 2));
    EXPECT_EQ(s.freeBlocks(), std::set<int64_t>{0}) << "the aborted value went back";
    EXPECT_EQ(StoreChecker::check(*s.store), "");

    s.store->Set("k", s.value(10, 4));
    s.store->Commit();
    EXPECT_EQ(s.freeBlocks(), std::set<int64_t>{1}) << "the replaced value is freed by the commit";

    s.store->Set("fresh", s.value(0, 0));
    EXPECT_EQ(s.store->Get("fresh"), std::vector<uint8_t>{});
    s.store->RemoveKey("fresh");
    EXPECT_EQ(s.freeBlocks(), std::set<int64_t>{1}) << "a value removed in its own transaction is freed at once";
    s.store->Commit();
    EXPECT_EQ(StoreChecker::check(*s.store), "");
}

TEST(BplusTreeBytesTest, MissingKeysChangeNothing)
{
    Store s;
    s.store->Set("k", s.value(5, 1));
    s.store->Commit();
    std::vector<uint8_t> before = s.blockStream->bytes();
    EXPECT_EQ(messageOf<Treewright::BplusTreeKeyMissing>([&] { s.store->Get("nope"); }), "no such key found: nope");
    EXPECT_EQ(messageOf<Treewright::BplusTreeKeyMissing>([&] { s.store->RemoveKey("nope"); }), "no such key found: nope");
    EXPECT_EQ(s.blockStream->bytes(), before);
    EXPECT_FALSE(s.store->ContainsKey("nope"));
}

TEST(BplusTreeBytesTest, ATooLongKeyFailsAfterItsValueWasWritten)
{
    for (bool commit : {true, false}) {
        Store s;
        s.store->Set("k", s.value(5, 1));
        s.store->Commit();
        std::string tooLong(256, 'x');
        EXPECT_THROW(s.store->Set(tooLong, s.value(3000, 7)), Treewright::BplusTreeBadKeyValue);
        EXPECT_EQ(s.store->blockFile().blockCount(), 4) << "the value's three blocks were written";
        if (commit) {
            s.store->Commit();
            EXPECT_TRUE(s.freeBlocks().empty()) << "committed: its blocks stay allocated";
        } else {
            s.store->Abort();
            EXPECT_EQ(s.freeBlocks(), (std::set<int64_t>{1, 2, 3})) << "aborted: its blocks are free again";
        }
        EXPECT_EQ(s.store->Get("k"), s.value(5, 1));
    }
}
