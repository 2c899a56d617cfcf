/*
 * Checks the tree that maps string keys to 64-bit numbers, from its bytes in the stream up to
 * splits and merges of nodes. Changed nodes go to fresh buffers; Commit then switches the header
 * to the new root and frees the replaced buffers, while Abort frees the new ones. Some tests read
 * raw buffers from the stream, and others load nodes from the root buffer after a commit or build
 * single nodes without a parent. A small node size of 2 is used where a few keys must produce
 * several levels.
 */
#include "StoreTestSupport.h"

#include "store/BplusTreeBadKeyValue.h"
#include "store/BplusTreeException.h"
#include "store/BplusTreeKeyMissing.h"
#include "store/BplusTreeLong.h"
#include "store/MemoryStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using Treewright::BplusNode;
using Treewright::BplusTreeLong;
using Treewright::MemoryStream;

namespace {

// The size of a node buffer for 32 keys of up to 255 bytes. It holds for the default node size, so
// trees made with another size must ask nodeBufferSize().
constexpr int NODE = 8553;
// Buffer 0 begins here, after the 34-byte tree header and the 10-byte buffer file header.
constexpr int START = 44;

struct TreeFile {
    explicit TreeFile(int nodeSize = 32)
        : tree(BplusTreeLong::InitializeInStream(stream, 255, nodeSize, BplusTreeLong::INVARIANTCULTURE))
    {
    }
    // Declared before the tree, so that the stream exists when the constructor passes it on.
    std::shared_ptr<MemoryStream> stream = std::make_shared<MemoryStream>();
    std::unique_ptr<BplusTreeLong> tree;

    // Reads the stream directly, so it also shows buffers that are written but not yet committed.
    // Buffer n starts at 44 + n * size.
    std::vector<uint8_t> node(int64_t buffer) const
    {
        int size = tree->nodeBufferSize();
        return slice(stream->bytes(), START + buffer * size, size);
    }
    // Offset 18 holds the committed root buffer, or -1 while there is none.
    int64_t headerLong(int offset) const { return Treewright::BufferFile::RetrieveLong(stream->bytes(), offset); }
    int64_t bufferCount() { return tree->bufferFile().nextBufferNumber(); }
};

// The padding to three digits makes string order equal number order up to 999: k009 sorts before
// k010.
std::string key(int i)
{
    char text[16];
    std::snprintf(text, sizeof text, "k%03d", i);
    return text;
}

} // namespace

TEST(BplusTreeLongTest, NewTreeIs44Bytes)
{
    TreeFile f;
    EXPECT_EQ(f.stream->bytes(), concat({ascii("kZmbp"), hex("00 20 00 00 00 01 01 00 00 7F 00 00 00"),
                                         hex("FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF"), ascii("kZmbf"),
                                         hex("00 69 21 00 00")}));
}

TEST(BplusTreeLongTest, LeafBufferFormat)
{
    TreeFile f;
    f.tree->Set("a", 7);
    f.tree->Set("b", 9);
    f.tree->Commit();
    std::vector<uint8_t> leaf = f.node(f.tree->rootBuffer());
    std::vector<uint8_t> expected(NODE, 0);
    // The first byte marks a leaf. Slot i then has its value at 1 + 265 * i, its key length at 9 +
    // 265 * i and up to 255 key bytes after that, as 8 + 2 + 255 = 265.
    expected[0] = 1;
    Treewright::BufferFile::Store(int64_t{7}, expected, 1);
    Treewright::BufferFile::Store(int16_t{1}, expected, 9);
    expected[11] = 'a';
    Treewright::BufferFile::Store(int64_t{9}, expected, 266);
    Treewright::BufferFile::Store(int16_t{1}, expected, 274);
    expected[276] = 'b';
    // There is one value field more than there are keys. The third one, at 1 + 2 * 265 = 531, is
    // unused and holds -1.
    Treewright::BufferFile::Store(int64_t{-1}, expected, 531);
    for (int slot = 2; slot < 32; ++slot) {
        // An unused slot has length -1, and the value field behind it is -1 too. For slot 2 these
        // lie at 539 and 796. The last field ends at 8489, and the 64 bytes from there to the end
        // of the buffer stay zero.
        int at = 9 + slot * 265;
        Treewright::BufferFile::Store(int16_t{-1}, expected, at);
        Treewright::BufferFile::Store(int64_t{-1}, expected, at + 257);
    }
    EXPECT_EQ(leaf, expected);
}

TEST(BplusTreeLongTest, FirstStoreWritesTheRootAtOnceAndCommitsByHeader)
{
    TreeFile f;
    f.tree->Set("a", 1);
    EXPECT_EQ(f.tree->rootBuffer(), 0);
    EXPECT_EQ(f.headerLong(18), -1) << "no root on disk before the commit";
    size_t length = f.stream->bytes().size();
    f.tree->Commit();
    EXPECT_EQ(f.headerLong(18), 0);
    EXPECT_EQ(f.stream->bytes().size(), length) << "the commit wrote only the header";

    // Buffer 0 belongs to the committed state, so the changed root goes to buffer 1, and buffer 0
    // is freed once the header points to the new root. The next change takes buffer 0 back from
    // the free list, so the file stays at two buffers.
    f.tree->Set("b", 2);
    f.tree->Commit();
    EXPECT_EQ(f.tree->rootBuffer(), 1);
    EXPECT_EQ(f.tree->freeListHead(), 0);
    EXPECT_EQ(f.node(0)[0], BplusTreeLong::FREE);
    f.tree->Set("c", 3);
    f.tree->Commit();
    EXPECT_EQ(f.tree->rootBuffer(), 0);
    EXPECT_EQ(f.tree->freeListHead(), 1);
    EXPECT_EQ(f.bufferCount(), 2);
}

TEST(BplusTreeLongTest, ANodeWrittenTwiceBetweenCommitsUsesOneNewBuffer)
{
    TreeFile f;
    f.tree->Set("a", 1);
    f.tree->Commit();
    auto node = BplusNode::Create(f.tree.get(), nullptr, -1, true);
    node->ChildKeys[0] = "x";
    int64_t first = node->DumpToFreshBuffer();
    // The new buffer is taken before the old one is released, so two writes in a row never share
    // one. With the root in buffer 0 the node moves from 1 to 2 and back to 1.
    int64_t second = node->DumpToFreshBuffer();
    EXPECT_NE(second, first);
    EXPECT_EQ(f.tree->freeListHead(), first) << "the first write's buffer is free again at once";
    EXPECT_EQ(node->DumpToFreshBuffer(), first);
    EXPECT_EQ(f.tree->freeListHead(), second);
}

TEST(BplusTreeLongTest, CommitFreesReplacedBuffersLowestFirst)
{
    TreeFile f(2);
    for (int i = 0; i < 12; ++i)
        f.tree->Set(key(i), i);
    f.tree->Commit();
    auto freeList = [&] {
        std::vector<int64_t> list;
        // A freed buffer keeps the link to the next one at offset 1, behind its type byte. -1 ends
        // the list.
        for (int64_t b = f.tree->freeListHead(); b != -1; b = Treewright::BufferFile::RetrieveLong(f.node(b), 1))
            list.push_back(b);
        return list;
    };
    std::vector<int64_t> before = freeList();
    // Changing one value rewrites its leaf and the nodes above it up to the root, so at least two
    // buffers are replaced.
    f.tree->Set(key(0), 100);
    f.tree->Commit();
    std::vector<int64_t> after = freeList();
    // The buffers the commit replaced come first, lowest on top, then what
    // was left of the earlier list.
    size_t replaced = 0;
    // Replaced buffers were in use before the change and so cannot be in the earlier list. The
    // leading run of numbers unknown to that list is therefore what this commit freed.
    while (replaced < after.size() && std::find(before.begin(), before.end(), after[replaced]) == before.end())
        ++replaced;
    ASSERT_GE(replaced, 2u);
    EXPECT_TRUE(std::is_sorted(after.begin(), after.begin() + replaced));
    for (size_t i = replaced; i < after.size(); ++i)
        EXPECT_NE(std::find(before.begin(), before.end(), after[i]), before.end());
}

TEST(BplusTreeLongTest, AbortRestoresTheCommittedKeysAndFreesTheNewBuffers)
{
    TreeFile f(2);
    f.tree->Set("keep", 1);
    f.tree->Commit();
    // Buffers are numbered in the order they are appended, so the numbers from here up to the
    // later count are the ones the aborted transaction added.
    int64_t committedBuffers = f.bufferCount();
    f.tree->Set("keep", 2);
    for (int i = 0; i < 6; ++i)
        f.tree->Set(key(i), i);
    int64_t written = f.bufferCount();
    ASSERT_GT(written, committedBuffers) << "splits wrote buffers";
    f.tree->Abort();
    EXPECT_EQ(f.tree->Get("keep"), 1);
    EXPECT_FALSE(f.tree->ContainsKey(key(0)));
    std::set<int64_t> freed;
    for (int64_t b = f.tree->freeListHead(); b != -1; b = Treewright::BufferFile::RetrieveLong(f.node(b), 1))
        freed.insert(b);
    for (int64_t b = committedBuffers; b < written; ++b)
        EXPECT_TRUE(freed.count(b)) << b;
}

TEST(BplusTreeLongTest, KeysAndMissingKeys)
{
    TreeFile f;
    EXPECT_FALSE(f.tree->FirstKey());
    // A tree that has no root yet reports being empty. Once a root exists, even one without keys,
    // the message names the missing key, as the last check shows.
    EXPECT_EQ(messageOf<Treewright::BplusTreeKeyMissing>([&] { f.tree->RemoveKey("x"); }), "tree is empty: cannot delete");
    f.tree->Set("b", 1);
    f.tree->Set("B", 2);
    f.tree->Set("", 3);
    // The empty string is a valid key and sorts first. Upper case sorts before lower case, so B
    // and b are two different keys.
    EXPECT_EQ(f.tree->FirstKey(), "");
    EXPECT_EQ(f.tree->NextKey(""), "B");
    EXPECT_EQ(f.tree->NextKey("B"), "b");
    EXPECT_FALSE(f.tree->NextKey("b"));
    EXPECT_EQ(f.tree->Get("B"), 2);
    EXPECT_FALSE(f.tree->ContainsKey("c"));
    EXPECT_EQ(messageOf<Treewright::BplusTreeKeyMissing>([&] { f.tree->Get("c"); }), "no such key found: c");
    f.tree->RemoveKey("");
    f.tree->RemoveKey("b");
    f.tree->RemoveKey("B");
    EXPECT_FALSE(f.tree->FirstKey()) << "an empty leaf root remains";
    EXPECT_EQ(messageOf<Treewright::BplusTreeKeyMissing>([&] { f.tree->RemoveKey("z"); }),
              "cannot delete missing key: z");
}

TEST(BplusTreeLongTest, KeyLengthLimit)
{
    TreeFile f;
    f.tree->Set(std::string(255, 'x'), 1);
    EXPECT_EQ(f.tree->Get(std::string(255, 'x')), 1);
    // The limit counts bytes and not characters: 128 characters of two bytes each make 256, one
    // too many.
    std::string twoByte;
    for (int i = 0; i < 128; ++i)
        twoByte += "\xC3\xA9";
    for (const std::string& tooLong : {std::string(256, 'x'), twoByte}) {
        EXPECT_FALSE(BplusNode::KeyOK(tooLong, f.tree.get()));
        EXPECT_EQ(messageOf<Treewright::BplusTreeBadKeyValue>([&] { f.tree->Set(tooLong, 1); }),
                  "null or too large key cannot be inserted into tree: " + tooLong);
    }
    auto node = BplusNode::Create(f.tree.get(), nullptr, -1, true);
    // Writing the key straight into the node bypasses the check in Set. Dump checks the length
    // again, because a longer key would not fit into its slot.
    node->ChildKeys[0] = std::string(256, 'x');
    std::vector<uint8_t> buffer(NODE, 0);
    EXPECT_EQ(messageOf<Treewright::BplusTreeException>([&] { node->Dump(buffer); }),
              "string bytes to large for use as key 256>255");
}

TEST(BplusTreeLongTest, NodeSearchPositions)
{
    TreeFile f;
    auto inner = BplusNode::Create(f.tree.get(), nullptr, -1, false);
    inner->ChildKeys[0] = "b";
    inner->ChildKeys[1] = "d";
    // In an inner node an equal key leads to the child on its right, because the separator is also
    // the smallest key of that child.
    EXPECT_EQ(inner->FindAtOrNextPosition("b", false), 1);
    EXPECT_EQ(inner->FindAtOrNextPosition("a", false), 0);
    auto leaf = BplusNode::Create(f.tree.get(), nullptr, -1, true);
    leaf->ChildKeys[0] = "b";
    leaf->ChildKeys[1] = "d";
    EXPECT_EQ(leaf->FindAtOrNextPosition("b", false), 0);
    // With true the search goes past an equal key, to position 1 here. A key above all others
    // gives the first unused position.
    EXPECT_EQ(leaf->FindAtOrNextPosition("b", true), 1);
    EXPECT_EQ(leaf->FindAtOrNextPosition("e", false), 2);
}

TEST(BplusTreeLongTest, LoadingAFreedBufferFails)
{
    TreeFile f;
    std::vector<uint8_t> buffer(NODE, 0);
    // A leaf has 1 in this byte. Load must refuse a buffer whose type byte is neither leaf nor
    // inner node instead of reading its contents as keys.
    buffer[0] = 2;
    auto node = BplusNode::Create(f.tree.get(), nullptr, -1, true);
    EXPECT_EQ(messageOf<Treewright::BplusTreeException>([&] { node->Load(buffer); }),
              "bad indicator, not leaf or nonleaf in tree 2");
}

TEST(BplusTreeLongTest, SplitsAt33KeysAndMergesBack)
{
    TreeFile f;
    // A leaf holds 32 keys, so the 33rd splits it into 16 and 17. The key that moves up is a copy
    // and remains the first key of the right leaf.
    for (int i = 0; i < 33; ++i)
        f.tree->Set(key(i), i);
    f.tree->Commit();
    auto root = BplusNode::Create(f.tree.get(), nullptr, -1, true);
    root->LoadFromBuffer(f.tree->rootBuffer());
    ASSERT_FALSE(root->isLeaf);
    EXPECT_EQ(root->SizeInUse(), 1);
    EXPECT_EQ(root->ChildKeys[0], key(16)) << "the 17th key moves up";
    EXPECT_EQ(root->MaterializeNodeAtIndex(0)->SizeInUse(), 16);
    EXPECT_EQ(root->MaterializeNodeAtIndex(1)->SizeInUse(), 17);
    EXPECT_EQ(root->MaterializeNodeAtIndex(1)->ChildKeys[0], key(16));

    // The left leaf drops to 15 keys, and 15 + 17 = 32 fit in one leaf, so the tree shrinks back
    // to a single level.
    f.tree->RemoveKey(key(0));
    f.tree->Commit();
    auto merged = BplusNode::Create(f.tree.get(), nullptr, -1, true);
    merged->LoadFromBuffer(f.tree->rootBuffer());
    EXPECT_TRUE(merged->isLeaf) << "the two leaves merged into the root";
    EXPECT_EQ(merged->SizeInUse(), 32);
}

TEST(BplusTreeLongTest, MergingLeavesOf15And20Redistributes)
{
    TreeFile f;
    auto left = BplusNode::Create(f.tree.get(), nullptr, -1, true);
    auto right = BplusNode::Create(f.tree.get(), nullptr, -1, true);
    for (int i = 0; i < 15; ++i)
        left->ChildKeys[i] = key(i);
    for (int i = 0; i < 20; ++i)
        right->ChildKeys[i] = key(15 + i);
    BplusNode::Key least;
    // Starts as true so that the check below proves Merge has set it.
    bool deleteRight = true;
    // Together the leaves have 35 keys, too many for one of 32, so both stay. The left one gets
    // keys 0 to 17 and the right one 18 to 34, and the right one's first key is handed back as the
    // new separator.
    BplusNode::Merge(left, key(15), right, least, deleteRight);
    EXPECT_FALSE(deleteRight);
    EXPECT_EQ(left->SizeInUse(), 18);
    EXPECT_EQ(right->SizeInUse(), 17);
    EXPECT_EQ(least, key(18));
}

TEST(BplusTreeLongTest, InnerNodeSplitsInto16And16WithTheMiddleKeyUp)
{
    TreeFile f;
    // 17 leaves of 16 keys after ascending inserts fill the root; the next
    // leaf split makes it split.
    int i = 0;
    while (true) {
        f.tree->Set(key(i), i);
        ++i;
        auto root = BplusNode::Create(f.tree.get(), nullptr, -1, true);
        // The commit comes before loading, so each round reads a finished tree through the root
        // buffer.
        f.tree->Commit();
        root->LoadFromBuffer(f.tree->rootBuffer());
        if (root->isLeaf)
            continue;
        auto first = root->MaterializeNodeAtIndex(0);
        if (!first->isLeaf) {
            // An overfull inner node has 33 keys, and 16 + 1 + 16 = 33: the middle key moves up
            // and stays in neither half, unlike in a leaf split.
            EXPECT_EQ(root->SizeInUse(), 1);
            EXPECT_EQ(first->SizeInUse(), 16);
            EXPECT_EQ(root->MaterializeNodeAtIndex(1)->SizeInUse(), 16);
            break;
        }
        // Ends the loop with a failure if the root has become an inner node but never gains a
        // second inner level.
        ASSERT_LT(i, 2000);
    }
}
