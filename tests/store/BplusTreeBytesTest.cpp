#include "StoreChecker.h"
#include "StoreTestSupport.h"

#include "store/BplusTreeBadKeyValue.h"
#include "store/BplusTreeBytes.h"
#include "store/BplusTreeKeyMissing.h"
#include "store/MemoryStream.h"

#include <gtest/gtest.h>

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

} // namespace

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
