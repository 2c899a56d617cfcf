// Damaged files: every corruption gives the store's exception as the pair
// is opened, or the repair of a stale free list; never a crash, a hang, a
// wild read or another key's bytes.
#include "StoreChecker.h"

#include "store/ApplicationError.h"
#include "store/BplusTreeBytes.h"
#include "store/MemoryFileSystem.h"
#include "store/SaveFile.h"
#include "store/SaveJson.h"

#include "engine/services/LogCapture.h"

#include <gtest/gtest.h>

#include <set>

using engine::LogCapture;
using engine::LogLevel;
using Orlindel::Tallybook::SaveFile;
using Orlindel::Tallybook::SaveJson;
using Treewright::BplusNode;
using Treewright::BplusTreeBytes;
using Treewright::BufferFile;
using Treewright::MemoryFileSystem;

namespace {

const std::string DIR = "/data";
const std::string TREE = DIR + "/inventory.save";
const std::string BLOCK = DIR + "/inventory.block";
// Node buffer b starts at NODESTART + b * NODE, block b at BLOCKSTART + b * BLOCKSIZE. A node
// begins with its kind byte, then its first child number at offset 1 and its first key's length at
// 9; a block begins with its type byte, then the next block's number at 1 and, in a head block,
// the value's length at 9.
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
        // Every ninth value has 2500 letters, more than two blocks of 1033 bytes can hold, so it
        // spans at least three. The letter changes with i, so neighbouring keys hold different
        // values.
        for (int i = 0; i < 90; ++i)
            file.Set(std::to_string(100000000 + i) + "akr", std::string(i % 9 == 0 ? 2500 : 350, 'a' + i % 26));
        // Removes the 13 keys 0, 7, ... 84 and leaves 77, so that there are freed blocks for the
        // free-list cases.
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
    // The second child is taken because a key of the root bounds it from below; the root's first
    // child has no lower bound, so a key that is too small would break no bound there.
    layout.leaf = root->ChildBufferNumbers[1];
    int64_t head = 0;
    // Key 9 has a 2500-letter value and was not removed, as 9 is a multiple of 9 but not of 7.
    // ContainsKey gives its head block through the second argument, and that block's header then
    // gives the second block.
    tree.ContainsKey("100000009akr", head);
    layout.head = head;
    uint8_t type = 0;
    store->blockFile().readBlockHeader(head, type, layout.body);
    store->Shutdown();
    return files;
}

// The three writers differ in the type of value, which selects the overload of BufferFile::Store
// and so whether 8, 4 or 2 bytes are overwritten; a plain literal passed straight to Store would
// count as an int.
void putLong(std::vector<uint8_t>& bytes, int64_t at, int64_t value)
{
    BufferFile::Store(value, bytes, static_cast<int>(at));
}

int64_t getLong(const std::vector<uint8_t>& bytes, int64_t at)
{
    return BufferFile::RetrieveLong(bytes, static_cast<int>(at));
}

void putShort(std::vector<uint8_t>& bytes, int64_t at, int16_t value)
{
    BufferFile::Store(value, bytes, static_cast<int>(at));
}

void putInt(std::vector<uint8_t>& bytes, int64_t at, int32_t value)
{
    BufferFile::Store(value, bytes, static_cast<int>(at));
}

// Error means that opening must fail with the fragment in its message; Repaired means that the
// pair opens with a logged warning and loses no key.
enum class Expect { Error, Repaired };

struct Corruption {
    const char* name;
    std::function<void(std::vector<uint8_t>& tree, std::vector<uint8_t>& block, const Layout&)> damage;
    Expect expect;
    const char* fragment; // part of the error message, or of the warning
};

const std::vector<Corruption>& corruptions()
{
    // Each entry makes one kind of change to an otherwise intact pair, so that the message can be
    // tied to its cause. Header fields sit at fixed offsets: in the tree file 18 for the root's
    // number and 26 for the free list's head, in the block file 10 for the free list's head.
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
         "is reached twice"},
        {"leaf kind byte", [](auto& t, auto&, const Layout& l) { t[NODESTART + l.leaf * NODE] = 2; }, Expect::Error,
         "bad indicator"},
        {"leaf key out of order",
         [](auto& t, auto&, const Layout& l) {
             // The four bytes go in low byte first: 01 00 is the key's length, 1, and 30 is the
             // character 0; the last byte lies past that length.
             putInt(t, NODESTART + l.leaf * NODE + 9, 0x00300001); // the key "0", below every key before it
         },
         Expect::Error, "lies outside its parent's bounds"},
        {"leaf keys swapped",
         [](auto& t, auto&, const Layout& l) {
             // Offset 274 is 9 + 265, where 265 covers a 2-byte length, 255 bytes of key and an
             // 8-byte child number. A prefix sorts before any longer string that starts with it,
             // so the shortened key falls below key 0.
             putShort(t, NODESTART + l.leaf * NODE + 274, 3); // key 1 cut to "100", below key 0
         },
         Expect::Error, "keys out of order in a node"},
        {"leaf key count says no key",
         [](auto& t, auto&, const Layout& l) { putShort(t, NODESTART + l.leaf * NODE + 539, -1); }, Expect::Error,
         "null key followed by non-null key"},
        {"two keys share a value",
         [](auto& t, auto&, const Layout& l) {
             // In a leaf the child numbers are the head blocks of the values. Key 0's is at offset
             // 1 and key 2's at 274 + 257 = 531, just past key 1, so afterwards keys 0 and 2 name
             // the same block.
             putLong(t, NODESTART + l.leaf * NODE + 274 + 257, getLong(t, NODESTART + l.leaf * NODE + 1));
         },
         Expect::Error, "shares block"},
        {"child into a free node buffer",
         [](auto& t, auto&, const Layout& l) { putLong(t, NODESTART + l.root * NODE + 1, l.freeNode); },
         Expect::Error, "is in use and on the free list"},
        {"child past the end",
         [](auto& t, auto&, const Layout& l) { putLong(t, NODESTART + l.root * NODE + 1, 4000); }, Expect::Error,
         "lies outside the tree file"},
        {"leaf value into a free block",
         [](auto& t, auto&, const Layout& l) { putLong(t, NODESTART + l.leaf * NODE + 1, l.freeBlock); },
         Expect::Error, "first buffer not marked HEAD"},
        {"leaf value past the end",
         [](auto& t, auto&, const Layout& l) { putLong(t, NODESTART + l.leaf * NODE + 1, 1 << 20); }, Expect::Error,
         "head block 1048576 lies outside the block file"},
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
        {"block area size", [](auto&, auto& b, auto&) { putInt(b, 24, 900); }, Expect::Error,
         "inner and outer buffer sizes should match"},
        {"block free list at a used block", [](auto&, auto& b, const Layout& l) { putLong(b, 10, l.head); },
         Expect::Repaired, "block file: free list cut"},
        {"block free list cycle",
         [](auto&, auto& b, const Layout& l) { putLong(b, BLOCKSTART + l.freeBlock * BLOCKSIZE + 1, l.freeBlock); },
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
        {"chain runs on",
         [](auto& t, auto& b, const Layout& l) {
             int64_t single = getLong(t, NODESTART + l.leaf * NODE + 1); // a value of one block
             putLong(b, BLOCKSTART + single * BLOCKSIZE + 1, l.freeBlock);
         },
         Expect::Error, "runs on past its length"},
        {"body past the end",
         [](auto&, auto& b, const Layout& l) { putLong(b, BLOCKSTART + l.head * BLOCKSIZE + 1, 99999); },
         Expect::Error, "body block 99999 lies outside the block file"},
        {"block file truncated in a chain",
         [](auto&, auto& b, const Layout& l) { b.resize(BLOCKSTART + l.body * BLOCKSIZE + 20); }, Expect::Error, ""},
    };
    return all;
}

// Opens the pair and reads every key and value; "" when all went well,
// else "error on open: " or "error on read: " and the store's error
// message. Anything else fails the test.
std::string openAndReadAll(MemoryFileSystem& files)
{
    std::unique_ptr<BplusTreeBytes> store;
    // Opening and reading have separate handlers so that the caller can tell damage found at once
    // from damage that shows up on a later read.
    try {
        store = BplusTreeBytes::ReOpen(files, TREE, BLOCK);
    } catch (const Treewright::ApplicationError& error) {
        return std::string("error on open: ") + error.what();
    }
    try {
        StoreChecker::contents(*store);
        store->Shutdown();
        return "";
    } catch (const Treewright::ApplicationError& error) {
        return std::string("error on read: ") + error.what();
    }
}

using Contents = std::map<std::string, std::vector<uint8_t>>;

Contents contentsOf(MemoryFileSystem& files)
{
    auto store = BplusTreeBytes::ReOpen(files, TREE, BLOCK);
    Contents all = StoreChecker::contents(*store);
    store->Shutdown();
    return all;
}

// Opens the damaged pair as the game does, reads every key, stores one more
// and reads everything again. Every value read must be the intact one of
// its key. True when the pair was kept aside and a fresh one made (checked:
// an error logged, the old bytes on disk), false when it opened as it was.
bool openAsTheGame(MemoryFileSystem& disk, const Contents& intact, const std::string& what)
{
    // Copied before the SaveFile exists, since opening may move the pair to other names and put
    // new files in its place.
    std::vector<uint8_t> damagedTree = disk.contents(TREE).data;
    std::vector<uint8_t> damagedBlock = disk.contents(BLOCK).data;
    LogCapture log;
    // The caller keeps ownership of disk, so the shared_ptr gets a deleter that does nothing.
    SaveFile file("inventory", DIR, std::shared_ptr<MemoryFileSystem>(&disk, [](auto*) {}));
    EXPECT_TRUE(file.IsOpen()) << what;
    // The logged error tells a replaced pair from one opened as it was; the branches below check
    // that the keys and files agree with it.
    bool fresh = log.hasFragment(LogLevel::Error, "could not be read");
    auto readAll = [&] {
        for (const std::string& key : file.GetKeys().value_or(std::vector<std::string>{})) {
            std::string value = file.Get<std::string>(key, "");
            // Apart from the key added below, each key must exist in the intact pair: at() throws
            // for an unknown one, which fails the test as well. The value is encoded again because
            // intact holds the stored bytes.
            if (key == "new prize")
                EXPECT_EQ(value, "a new value") << what;
            else
                EXPECT_EQ(SaveJson::encode(value), std::string(intact.at(key).begin(), intact.at(key).end()))
                    << what << ": another key's bytes under " << key;
        }
    };
    readAll();
    file.Set("new prize", std::string("a new value"));
    // Reads again because the write may have taken a free block; had a damaged free list handed
    // out one in use, an old value could now differ.
    readAll();
    if (fresh) {
        EXPECT_EQ(file.GetKeys(), std::vector<std::string>{"new prize"}) << what;
        int kept = 0;
        for (const std::string& name : disk.list(DIR, "")) {
            // rfind with position 0 matches a leading prefix. A file adds 1 only when its bytes
            // equal the copy taken at the start, so a sum of 2 stands for both halves kept
            // unchanged.
            if (name.rfind("inventory.save.damaged-", 0) == 0)
                kept += disk.contents(DIR + "/" + name).data == damagedTree;
            if (name.rfind("inventory.block.damaged-", 0) == 0)
                kept += disk.contents(DIR + "/" + name).data == damagedBlock;
        }
        EXPECT_EQ(kept, 2) << what << ": the damaged pair stays on disk";
    } else {
        EXPECT_EQ(file.GetKeys()->size(), intact.size() + 1) << what;
    }
    return fresh;
}

class StoreCorruptionTest : public ::testing::Test {
protected:
    // The damaged pairs log errors and warnings on purpose. The echo setting outlives the fixture,
    // so TearDown has to turn it back on.
    void SetUp() override { engine::Log::setEchoToStderr(false); }
    void TearDown() override { engine::Log::setEchoToStderr(true); }
};

} // namespace

TEST_F(StoreCorruptionTest, EachCorruptionGivesTheStoresErrorOnOpeningOrARepair)
{
    Layout layout;
    std::shared_ptr<MemoryFileSystem> base = samplePair(layout);
    // A number left at -1 would make the offsets negative, for example 28 - 1033 + 1 for the free
    // block's link, and the damage would be written outside the byte vector.
    ASSERT_NE(layout.freeBlock, -1);
    ASSERT_NE(layout.freeNode, -1);
    ASSERT_NE(layout.body, -1);
    const Contents intact = contentsOf(*base);
    for (const Corruption& c : corruptions()) {
        // Each case damages its own copy, so base and intact stay valid for the next one.
        std::shared_ptr<MemoryFileSystem> disk = base->clone();
        c.damage(disk->contents(TREE).data, disk->contents(BLOCK).data, layout);
        LogCapture log;
        std::string outcome = openAndReadAll(*disk);
        if (c.expect == Expect::Error) {
            EXPECT_EQ(outcome.rfind("error on open: ", 0), 0u) << c.name << ": " << outcome;
            EXPECT_NE(outcome.find(c.fragment), std::string::npos) << c.name << ": " << outcome;
        } else {
            EXPECT_EQ(outcome, "") << c.name;
            EXPECT_TRUE(log.hasFragment(LogLevel::Warning, c.fragment)) << c.name;
            // Opens the pair afresh after the shutdown in openAndReadAll. Leaks are not allowed in
            // the check, so whatever was cut off a free list must be accounted for again.
            auto store = BplusTreeBytes::ReOpen(*disk, TREE, BLOCK);
            EXPECT_EQ(StoreChecker::contents(*store), intact) << c.name;
            EXPECT_EQ(StoreChecker::check(*store), "") << c.name << ": every buffer and block used or free";
            store->Set("after-repair", std::vector<uint8_t>(500, 1));
            store->Commit();
            EXPECT_EQ(StoreChecker::check(*store), "") << c.name;
            store->Shutdown();
        }
    }
}

TEST_F(StoreCorruptionTest, TheSaveFileKeepsADamagedPairAsideAndStartsFresh)
{
    Layout layout;
    std::shared_ptr<MemoryFileSystem> base = samplePair(layout);
    const Contents intact = contentsOf(*base);
    for (const Corruption& c : corruptions()) {
        std::shared_ptr<MemoryFileSystem> disk = base->clone();
        c.damage(disk->contents(TREE).data, disk->contents(BLOCK).data, layout);
        // A fresh pair is expected exactly for the entries that fail to open; a repairable free
        // list must not cost any keys.
        EXPECT_EQ(openAsTheGame(*disk, intact, c.name), c.expect == Expect::Error) << c.name;
    }
}

TEST_F(StoreCorruptionTest, ATruncatedFileNeverGivesAnotherKeysBytes)
{
    Layout layout;
    std::shared_ptr<MemoryFileSystem> base = samplePair(layout);
    const Contents intact = contentsOf(*base);
    struct File {
        std::string path;
        int64_t start;
        int64_t unit;
    };
    for (const File& f : {File{BLOCK, BLOCKSTART, BLOCKSIZE}, File{TREE, NODESTART, NODE}}) {
        const int64_t size = static_cast<int64_t>(base->contents(f.path).data.size());
        // The fixed lengths cover the header, its edge and one place further in. The loop adds
        // cuts around each block or node buffer: one byte before its start, at it, one past it and
        // half way in, which is 27, 28, 29 and 28 + 516 = 544 for the first block. The set drops
        // lengths that occur twice.
        std::set<int64_t> lengths = {0, 1, 10, f.start - 1, f.start, f.start + 1, 700};
        for (int64_t edge = f.start; edge < size; edge += f.unit)
            for (int64_t offset : {int64_t(-1), int64_t(0), int64_t(1), f.unit / 2})
                lengths.insert(edge + offset);
        int fresh = 0;
        int cases = 0;
        for (int64_t length : lengths) {
            // Other lengths are no cut: resize would leave the file whole or lengthen it with
            // zeros.
            if (length < 0 || length >= size)
                continue;
            std::shared_ptr<MemoryFileSystem> disk = base->clone();
            disk->contents(f.path).data.resize(static_cast<size_t>(length));
            std::string what = f.path + " cut to " + std::to_string(length);
            std::string outcome = openAndReadAll(*disk);
            // A cut may hit nothing but unused data and then open well, but damage that matters
            // must show on opening, not on a later read.
            EXPECT_TRUE(outcome == "" || outcome.rfind("error on open: ", 0) == 0) << what << ": " << outcome;
            fresh += openAsTheGame(*disk, intact, what);
            ++cases;
        }
        // Guards against a run in which the cuts touch nothing that matters and the checks above
        // pass for that reason.
        EXPECT_GT(fresh, cases / 2) << f.path << ": most cuts hit used data";
    }
}
