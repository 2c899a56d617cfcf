/*
 * Exercises the store that keeps values in a block file and maps keys to them through a tree file,
 * both held in memory streams here. The first tests record the order of syncs, write-backs and
 * header writes during commits, and what a power loss leaves behind. The others follow the block
 * file's free list to see when values are released by replacing, removing, committing and
 * aborting. StoreChecker::check returns an empty string when it finds nothing to report.
 */
#include "StoreChecker.h"
#include "StoreTestSupport.h"

#include "store/BplusTreeBadKeyValue.h"
#include "store/BplusTreeBytes.h"
#include "store/BplusTreeKeyMissing.h"
#include "store/MemoryFileSystem.h"
#include "store/MemoryStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>

using Treewright::BplusTreeBytes;
using Treewright::MemoryFileSystem;
using Treewright::MemoryStream;

namespace {

// The streams are declared before the store because members are initialized in that order and the
// store's initializer uses both.
struct Store {
    std::shared_ptr<MemoryStream> treeStream = std::make_shared<MemoryStream>();
    std::shared_ptr<MemoryStream> blockStream = std::make_shared<MemoryStream>();
    std::unique_ptr<BplusTreeBytes> store = BplusTreeBytes::Initialize(treeStream, blockStream, 255);

    // Walks the free list from its head to the -1 that ends it. The result is a set, so the tests
    // compare which blocks are free and not their order in the list.
    std::set<int64_t> freeBlocks()
    {
        std::set<int64_t> blocks;
        auto& file = store->blockFile();
        for (int64_t b = file.freeListHead(); b != -1;) {
            blocks.insert(b);
            uint8_t type = 0;
            // The last argument receives the next link, so this call also moves the loop on. The
            // block number has to be inserted before it is overwritten.
            file.readBlockHeader(b, type, b);
        }
        return blocks;
    }
    std::vector<uint8_t> value(size_t n, uint8_t fill) { return std::vector<uint8_t>(n, fill); }
};

// A stream whose sync waits a moment for a second sync to begin, and that
// writes down "begin tree", "end block" and so on for its syncs, "write back
// block" for a write-back, and "header" for a write at position 0 of the
// tree file. Two syncs that ran at once show as both begins before both ends.
struct SyncLog {
    std::mutex mutex;
    std::condition_variable changed;
    // Counts the syncs begun on both streams together, which is how one sync notices the other. It
    // is guarded by the mutex, as are the writes to the events.
    int begun = 0;
    std::vector<std::string> events;

    // The events from `from` on, with each adjacent pair of begins and of
    // ends in name order.
    std::vector<std::string> since(size_t from)
    {
        std::vector<std::string> result(events.begin() + static_cast<long>(from), events.end());
        // Which of two simultaneous syncs logs first depends on the threads. Swapping "begin
        // tree", "begin block" into name order gives one expected list for both outcomes, while a
        // begin is never swapped with an end.
        for (size_t i = 0; i + 1 < result.size(); ++i)
            if (result[i].substr(0, 4) == result[i + 1].substr(0, 4) && result[i].substr(0, 4) != "head" &&
                result[i] > result[i + 1])
                std::swap(result[i], result[i + 1]);
        return result;
    }
};

class WatchedStream : public MemoryStream {
public:
    WatchedStream(SyncLog& log, std::string name, bool writeBackOk)
        : log(log), name(std::move(name)), writeBackOk(writeBackOk)
    {
    }

    void write(int64_t position, const uint8_t* data, size_t length) override
    {
        // Position 0 of the tree file holds its header, so this write marks the moment at which a
        // commit takes effect.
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
        // The partner number is the count the next sync will bring: the first sync makes it 1 and
        // waits for 2. The wait gives up the mutex, which lets the other sync log its begin.
        // Without a partner it runs out after 250 ms and the sync ends normally, so syncs run one
        // after the other show as begin, end, begin, end.
        int partner = ++log.begun + 1;
        log.changed.notify_all();
        log.changed.wait_for(lock, std::chrono::milliseconds(250), [&] { return log.begun >= partner; });
        MemoryStream::sync();
        log.events.push_back("end " + name);
    }

    bool canWriteBack() const override { return writeBackOk; }

    void writeBack() override
    {
        // Without write-back support the call falls back to a full sync and is logged as one.
        if (!writeBackOk) {
            sync();
            return;
        }
        std::lock_guard<std::mutex> lock(log.mutex);
        log.events.push_back("write back " + name);
        MemoryStream::writeBack();
    }

private:
    SyncLog& log;
    std::string name;
    bool writeBackOk;
};

using Events = std::vector<std::string>;

} // namespace

TEST(BplusTreeBytesTest, ACommitSyncsInTwoRoundsTheNewValueAndNodesThenTheHeader)
{
    // The header must come after the new values and nodes are synced, since it makes them the
    // committed state. The last tree sync then makes the header itself durable.
    const Events together = {"begin block", "begin tree", "end block", "end tree", "header", "begin tree", "end tree"};
    const Events handedOver = {"write back block", "begin tree", "end tree", "header", "begin tree", "end tree"};
    const Events nodesAlone = {"begin tree", "end tree", "header", "begin tree", "end tree"};
    for (bool writeBackOk : {true, false}) {
        SyncLog log;
        auto tree = std::make_shared<WatchedStream>(log, "tree", writeBackOk);
        auto blocks = std::make_shared<WatchedStream>(log, "block", writeBackOk);
        auto store = BplusTreeBytes::Initialize(tree, blocks, 255);
        // The syncs and header write of one commit (the header is written
        // once more after it, when replaced buffers are freed).
        auto commitOf = [&](const std::function<void()>& change) {
            size_t from = log.events.size();
            change();
            store->Commit();
            Events events = log.since(from);
            // Searching from the back finds the last tree sync, and base() points just past it.
            // This cuts off the later header write that belongs to freeing.
            auto last = std::find(events.rbegin(), events.rend(), "end tree");
            return Events(events.begin(), last.base());
        };
        std::string what = writeBackOk ? "with write-back" : "without write-back";
        EXPECT_EQ(commitOf([&] { store->Set("k", std::vector<uint8_t>(350, 1)); }), together)
            << what << ": the first sync of the block file is a whole one";
        EXPECT_EQ(commitOf([&] { store->Set("k", std::vector<uint8_t>(350, 2)); }), together)
            << what << ": the block file grew (the replaced value is freed after the commit)";
        // Each value of 350 bytes fits in one block. The first commit fills block 0; the second
        // needs block 1, because block 0 is still committed, and frees block 0 afterwards. This
        // third value can therefore go into block 0 without growing the file.
        EXPECT_EQ(commitOf([&] { store->Set("k2", std::vector<uint8_t>(350, 3)); }), writeBackOk ? handedOver : together)
            << what << ": the block file did not grow";
        EXPECT_EQ(commitOf([&] { store->RemoveKey("k"); }), nodesAlone) << what << ": no new value";
        EXPECT_EQ(StoreChecker::check(*store), "");
    }
}

TEST(BplusTreeBytesTest, WrittenBackBytesAreDurableOnlyAfterTheNextSyncOnTheDisk)
{
    MemoryFileSystem files;
    files.addDirectory("/d");
    auto a = files.open("/d/a", MemoryFileSystem::Mode::CreateNew, false);
    auto b = files.open("/d/b", MemoryFileSystem::Mode::CreateNew, false);
    const uint8_t one = 1;
    a->write(0, &one, 1);
    // Write-back alone promises nothing: the byte is gone after the power loss that follows.
    a->writeBack();
    files.powerLoss();
    EXPECT_EQ(files.contents("/d/a").data.size(), 0u) << "handed over, not yet durable";
    a->write(0, &one, 1);
    a->writeBack();
    a->write(1, &one, 1);
    // Syncing file b also makes durable what a has handed over, as both are on one disk. The byte
    // written to a after its write-back was not handed over and is lost.
    b->sync();
    files.powerLoss();
    EXPECT_EQ(files.contents("/d/a").data, std::vector<uint8_t>{1}) << "durable as handed over";
}

TEST(BplusTreeBytesTest, NewPairIs44And28Bytes)
{
    Store s;
    // The tree file's 44 bytes are a 34-byte tree header followed by the 10-byte header of the
    // buffer file inside it.
    EXPECT_EQ(s.treeStream->bytes().size(), 44u);
    EXPECT_EQ(s.blockStream->bytes().size(), 28u);
}

TEST(BplusTreeBytesTest, ValuesAreReleasedOnlyWhenNoCommittedStateNeedsThem)
{
    Store s;
    // The first value takes block 0 and the second block 1. No commit has seen block 0, so it is
    // free again at once.
    s.store->Set("k", s.value(10, 1));
    s.store->Set("k", s.value(10, 2));
    EXPECT_EQ(s.freeBlocks(), std::set<int64_t>{0}) << "a value stored twice in one transaction is freed at once";
    s.store->Commit();

    // The new value takes block 0 again and empties the free list, while block 1 still holds the
    // committed value that Abort must bring back.
    s.store->Set("k", s.value(10, 3));
    EXPECT_TRUE(s.freeBlocks().empty()) << "the committed value stays until the commit";
    s.store->Abort();
    EXPECT_EQ(s.store->Get("k"), s.value(10, 2));
    EXPECT_EQ(s.freeBlocks(), std::set<int64_t>{0}) << "the aborted value went back";
    EXPECT_EQ(StoreChecker::check(*s.store), "");

    // Again the new value goes to block 0. After the commit nothing needs block 1, so that one is
    // freed.
    s.store->Set("k", s.value(10, 4));
    s.store->Commit();
    EXPECT_EQ(s.freeBlocks(), std::set<int64_t>{1}) << "the replaced value is freed by the commit";

    // An empty value is a real entry: it reads back as empty and does not count as a missing key.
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
    // A copy of the whole block file shows that the failed calls write nothing, not even to a
    // block header.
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
        // The value is stored before the tree refuses the key. Block 0 holds the value of k, so
        // the 3000 bytes go to blocks 1 to 3 and the count becomes 4. What happens to them then
        // depends on how the transaction ends.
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
