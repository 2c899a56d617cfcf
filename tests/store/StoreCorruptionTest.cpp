// Damaged files: every corruption gives the store's exception or the
// repair of a stale free list, never a crash, a hang or a wild read.
#include "StoreChecker.h"

#include "store/ApplicationError.h"
#include "store/BplusTreeBytes.h"
#include "store/MemoryFileSystem.h"
#include "store/SaveFile.h"

#include "engine/services/LogCapture.h"

#include <gtest/gtest.h>

using engine::LogCapture;
using engine::LogLevel;
using Orlindel::Tallybook::SaveFile;
using Treewright::BplusNode;
using Treewright::BplusTreeBytes;
using Treewright::BufferFile;
using Treewright::MemoryFileSystem;

namespace {

const std::string DIR = "/data";
const std::string TREE = DIR + "/inventory.save";
const std::string BLOCK = DIR + "/inventory.block";
constexpr int64_t NODESTART = 44;
constexpr int64_t NODE = 8553;
constexpr int64_t BLOCKSTART = 28;
constexpr int64_t BLOCKSIZE = 1033;

// Where things lie in the sample pair.
struct Layout {
    int64_t root = -1;
    int64_t leaf = -1;
    int64_t head = -1;      // head block of a value of several blocks
    int64_t body = -1;      // its second block
    int64_t freeBlock = -1; // a block on the free list
    int64_t freeNode = -1;  // a node buffer on the free list
};

std::shared_ptr<MemoryFileSystem> samplePair(Layout& layout)
{
    auto files = std::make_shared<MemoryFileSystem>();
    files->addDirectory(DIR);
    {
        SaveFile file("inventory", DIR, files);
        for (int i = 0; i < 90; ++i)
            file.Set(std::to_string(100000000 + i) + "akr", std::string(i % 9 == 0 ? 2500 : 350, 'a' + i % 26));
        for (int i = 0; i < 90; i += 7)
            file.Delete(std::to_string(100000000 + i) + "akr");
    }
    auto store = BplusTreeBytes::ReOpen(*files, TREE, BLOCK);
    auto& tree = store->treeFile();
    layout.root = tree.rootBuffer();
    layout.freeNode = tree.freeListHead();
    layout.freeBlock = store->blockFile().freeListHead();
    auto root = BplusNode::Create(&tree, nullptr, -1, true);
    root->LoadFromBuffer(layout.root);
    layout.leaf = root->ChildBufferNumbers[1];
    int64_t head = 0;
    tree.ContainsKey("100000009akr", head);
    layout.head = head;
    uint8_t type = 0;
    store->blockFile().readBlockHeader(head, type, layout.body);
    store->Shutdown();
    return files;
}

void putLong(std::vector<uint8_t>& bytes, int64_t at, int64_t value)
{
    BufferFile::Store(value, bytes, static_cast<int>(at));
}

void putInt(std::vector<uint8_t>& bytes, int64_t at, int32_t value)
{
    BufferFile::Store(value, bytes, static_cast<int>(at));
}

enum class Expect { Error, Repaired };

struct Corruption {
    const char* name;
    std::function<void(std::vector<uint8_t>& tree, std::vector<uint8_t>& block, const Layout&)> damage;
    Expect expect;
    const char* fragment; // part of the error message, or of the warning
};

const std::vector<Corruption>& corruptions()
{
    static const std::vector<Corruption> all = {
        {"tree magic", [](auto& t, auto&, auto&) { t[1] ^= 0x20; }, Expect::Error, "invalid header prefix"},
        {"node size 0", [](auto& t, auto&, auto&) { putInt(t, 6, 0); }, Expect::Error, "node size must be larger than 2"},
        {"node size huge", [](auto& t, auto&, auto&) { putInt(t, 6, 0x7FFFFFFF); }, Expect::Error, "impossible"},
        {"key length 3", [](auto& t, auto&, auto&) { putInt(t, 10, 3); }, Expect::Error, "Key length must be larger than 5"},
        {"key length huge", [](auto& t, auto&, auto&) { putInt(t, 10, 0x40000000); }, Expect::Error, "impossible"},
        {"node buffer size", [](auto& t, auto&, auto&) { putInt(t, 40, 8000); }, Expect::Error,
         "inner and outer buffer sizes should match"},
        {"root past the end", [](auto& t, auto&, auto&) { putLong(t, 18, 9999); }, Expect::Error, "last buffer is"},
        {"root negative", [](auto& t, auto&, auto&) { putLong(t, 18, -5); }, Expect::Error, "buffer number cannot be negative"},
        {"root is a free buffer", [](auto& t, auto&, const Layout& l) { putLong(t, 18, l.freeNode); }, Expect::Error,
         "bad indicator"},
        {"root kind byte", [](auto& t, auto&, const Layout& l) { t[NODESTART + l.root * NODE] = 7; }, Expect::Error,
         "bad indicator, not leaf or nonleaf in tree 7"},
        {"root key count", [](auto& t, auto&, const Layout& l) { putInt(t, NODESTART + l.root * NODE + 9, 300); },
         Expect::Error, "invalid keylength decoded"},
        {"root names itself",
         [](auto& t, auto&, const Layout& l) { putLong(t, NODESTART + l.root * NODE + 1, l.root); }, Expect::Error,
         "names itself or an ancestor"},
        {"leaf kind byte", [](auto& t, auto&, const Layout& l) { t[NODESTART + l.leaf * NODE] = 2; }, Expect::Error,
         "bad indicator"},
        {"leaf key out of order",
         [](auto& t, auto&, const Layout& l) {
             putInt(t, NODESTART + l.leaf * NODE + 9, 0x00300001); // the key "0", below every key before it
         },
         Expect::Error, "keys out of order"},
        {"leaf value into a free block",
         [](auto& t, auto&, const Layout& l) { putLong(t, NODESTART + l.leaf * NODE + 1, l.freeBlock); },
         Expect::Error, "first buffer not marked HEAD"},
        {"leaf value past the end",
         [](auto& t, auto&, const Layout& l) { putLong(t, NODESTART + l.leaf * NODE + 1, 1 << 20); }, Expect::Error,
         "last buffer is"},
        {"tree truncated in the root",
         [](auto& t, auto&, const Layout& l) { t.resize(NODESTART + l.root * NODE + 100); }, Expect::Error,
         "is cut short"},
        {"tree truncated to a header", [](auto& t, auto&, auto&) { t.resize(30); }, Expect::Error, ""},
        {"tree free list at a used buffer", [](auto& t, auto&, const Layout& l) { putLong(t, 26, l.root); },
         Expect::Repaired, "tree file: free list cut"},
        {"tree free list out of range", [](auto& t, auto&, auto&) { putLong(t, 26, 123456); }, Expect::Repaired,
         "tree file: free list cut"},
        {"tree free list cycle",
         [](auto& t, auto&, const Layout& l) { putLong(t, NODESTART + l.freeNode * NODE + 1, l.freeNode); },
         Expect::Repaired, "tree file: free list cut"},
        {"block magic", [](auto&, auto& b, auto&) { b[4] = 'x'; }, Expect::Error, "invalid header prefix"},
        {"block payload size", [](auto&, auto& b, auto&) { putInt(b, 6, 10); }, Expect::Error, "buffer size too small 10"},
        {"block payload size huge", [](auto&, auto& b, auto&) { putInt(b, 6, 0x7FFFFFF0); }, Expect::Error,
         "buffer size too large"},
        {"block area size", [](auto&, auto& b, auto&) { putInt(b, 24, 900); }, Expect::Error, "buffer size too small"},
        {"block free list at a used block", [](auto&, auto& b, const Layout& l) { putLong(b, 10, l.head); },
         Expect::Repaired, "block file: free list cut"},
        {"block free list negative", [](auto&, auto& b, auto&) { putLong(b, 10, -7); }, Expect::Repaired,
         "block file: free list cut"},
        {"chunk length huge",
         [](auto&, auto& b, const Layout& l) { putInt(b, BLOCKSTART + l.head * BLOCKSIZE + 9, 0x7FFFFFF0); },
         Expect::Error, "chunk length larger than the file can hold"},
        {"chunk length negative",
         [](auto&, auto& b, const Layout& l) { putInt(b, BLOCKSTART + l.head * BLOCKSIZE + 9, -4); }, Expect::Error,
         "negative length block? must be garbage: -4"},
        {"chain through a free block",
         [](auto&, auto& b, const Layout& l) { putLong(b, BLOCKSTART + l.head * BLOCKSIZE + 1, l.freeBlock); },
         Expect::Error, "body buffer not marked BODY"},
        {"chain back to its head",
         [](auto&, auto& b, const Layout& l) { putLong(b, BLOCKSTART + l.body * BLOCKSIZE + 1, l.head); },
         Expect::Error, "body buffer not marked BODY"},
        {"chain ends early",
         [](auto&, auto& b, const Layout& l) { putLong(b, BLOCKSTART + l.body * BLOCKSIZE + 1, -1); }, Expect::Error,
         "chunk chain ends before its length"},
        {"block file truncated in a chain",
         [](auto&, auto& b, const Layout& l) { b.resize(BLOCKSTART + l.body * BLOCKSIZE + 20); }, Expect::Error, ""},
    };
    return all;
}

// Opens the pair and reads every key and value; "" when all went well,
// else the store's error message. Anything else fails the test.
std::string openAndReadAll(MemoryFileSystem& files)
{
    try {
        auto store = BplusTreeBytes::ReOpen(files, TREE, BLOCK);
        StoreChecker::contents(*store);
        store->Shutdown();
        return "";
    } catch (const Treewright::ApplicationError& error) {
        return std::string("error: ") + error.what();
    }
}

class StoreCorruptionTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::setEchoToStderr(false); }
    void TearDown() override { engine::Log::setEchoToStderr(true); }
};

} // namespace

TEST_F(StoreCorruptionTest, EachCorruptionGivesTheStoresErrorOrARepair)
{
    Layout layout;
    std::shared_ptr<MemoryFileSystem> base = samplePair(layout);
    ASSERT_NE(layout.freeBlock, -1);
    ASSERT_NE(layout.freeNode, -1);
    ASSERT_NE(layout.body, -1);
    std::map<std::string, std::vector<uint8_t>> intact;
    {
        auto store = BplusTreeBytes::ReOpen(*base, TREE, BLOCK);
        intact = StoreChecker::contents(*store);
        store->Shutdown();
    }
    for (const Corruption& c : corruptions()) {
        std::shared_ptr<MemoryFileSystem> disk = base->clone();
        c.damage(disk->contents(TREE).data, disk->contents(BLOCK).data, layout);
        LogCapture log;
        std::string outcome = openAndReadAll(*disk);
        if (c.expect == Expect::Error) {
            EXPECT_EQ(outcome.rfind("error: ", 0), 0u) << c.name << ": " << outcome;
            EXPECT_NE(outcome.find(c.fragment), std::string::npos) << c.name << ": " << outcome;
        } else {
            EXPECT_EQ(outcome, "") << c.name;
            EXPECT_TRUE(log.hasFragment(LogLevel::Warning, c.fragment)) << c.name;
            auto store = BplusTreeBytes::ReOpen(*disk, TREE, BLOCK);
            EXPECT_EQ(StoreChecker::contents(*store), intact) << c.name;
            EXPECT_EQ(StoreChecker::check(*store, true), "") << c.name;
            store->Set("after-repair", std::vector<uint8_t>(500, 1));
            store->Commit();
            EXPECT_EQ(StoreChecker::check(*store, true), "") << c.name;
            store->Shutdown();
        }
    }
}

TEST_F(StoreCorruptionTest, TheSaveFileAlwaysOpensAndReportsDeeperDamageAsTheStoresError)
{
    Layout layout;
    std::shared_ptr<MemoryFileSystem> base = samplePair(layout);
    for (const Corruption& c : corruptions()) {
        std::shared_ptr<MemoryFileSystem> disk = base->clone();
        c.damage(disk->contents(TREE).data, disk->contents(BLOCK).data, layout);
        SaveFile file("inventory", DIR, disk);
        ASSERT_TRUE(file.IsOpen()) << c.name;
        try {
            std::vector<std::string> keys = file.GetKeys().value();
            for (const std::string& key : keys)
                file.Get<std::string>(key, "");
            file.Set("after", std::string("damage"));
        } catch (const Treewright::ApplicationError&) {
            // Damage below the root shows when it is read.
        }
    }
}
