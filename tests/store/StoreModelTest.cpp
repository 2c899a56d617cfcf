// A randomized run of the byte-value tree against std::map: stores,
// replaces, removals, commits, aborts and reopens, checking keys, values and
// the files' structure as it goes.
#include "StoreChecker.h"

#include "store/BplusTreeBytes.h"
#include "store/BplusTreeKeyMissing.h"
#include "store/MemoryStream.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

using Treewright::BplusTreeBytes;
using Treewright::MemoryStream;

namespace {

using Model = std::map<std::string, std::vector<uint8_t>>;

struct ModelRun {
    int nodeSize;
    int keyPool;
    int steps;
};

class StoreModelTest : public ::testing::TestWithParam<ModelRun> {};

// The key depends on n alone, so draws from a small pool repeat and lead to replacements and to
// removals that hit. For example, 5 gives 39595akr, 1 the empty string, 4 gives K4, and 7 gives
// eight letters h and a 7.
std::string makeKey(std::mt19937& random, int pool)
{
    int n = static_cast<int>(random() % pool);
    switch (n % 5) {
    case 0:
        return std::to_string(n * 7919) + "akr";
    case 1:
        return n == 1 ? std::string() : "k" + std::to_string(n);
    case 2:
        return std::string(1 + n % 40, static_cast<char>('a' + n % 26)) + std::to_string(n);
    case 3:
        return "\xC3\xA9" + std::to_string(n); // a non-ASCII first character
    default:
        return "K" + std::to_string(n);
    }
}

std::vector<uint8_t> makeValue(std::mt19937& random)
{
    // One value in eight may reach 2999 bytes, the rest stay below 400; length 0 can occur in both
    // groups.
    size_t length = random() % 8 == 0 ? random() % 3000 : random() % 400;
    std::vector<uint8_t> value(length);
    for (auto& byte : value)
        byte = static_cast<uint8_t>(random());
    return value;
}

TEST_P(StoreModelTest, AgreesWithAMapThroughoutARandomRun)
{
    const ModelRun run = GetParam();
    // mt19937 yields the same sequence for the same seed on every platform, so a failing step can
    // be reproduced; adding the node size gives each run its own sequence.
    std::mt19937 random(20261227u + run.nodeSize);
    auto treeStream = std::make_shared<MemoryStream>();
    auto blockStream = std::make_shared<MemoryStream>();
    auto store = BplusTreeBytes::Initialize(treeStream, blockStream, 255, 127, run.nodeSize, 64);
    // working mirrors what the store returns now, committed its state at the last commit, to which
    // an abort returns.
    Model committed;
    Model working;

    // Carries over nothing but the bytes that the two streams hold after Shutdown. The caller
    // commits or aborts first, so that working describes the reopened store.
    auto reopen = [&] {
        store->Shutdown();
        auto treeFile = std::make_shared<MemoryStream>(std::make_shared<MemoryStream::Contents>(), false);
        treeFile->mutableBytes() = treeStream->bytes();
        auto blockFile = std::make_shared<MemoryStream>(std::make_shared<MemoryStream::Contents>(), false);
        blockFile->mutableBytes() = blockStream->bytes();
        treeStream = treeFile;
        blockStream = blockFile;
        store = BplusTreeBytes::ReOpen(treeStream, blockStream);
    };

    for (int step = 0; step < run.steps; ++step) {
        unsigned action = random() % 100;
        std::string key = makeKey(random, run.keyPool);
        bool settled = false;
        // Out of 100 draws about 55 store, 25 remove, 10 commit, 6 abort and 4 reopen, the last
        // after a commit or an abort at random.
        if (action < 55) {
            std::vector<uint8_t> value = makeValue(random);
            store->Set(key, value);
            working[key] = value;
        } else if (action < 80) {
            if (working.count(key)) {
                store->RemoveKey(key);
                working.erase(key);
            } else {
                EXPECT_THROW(store->RemoveKey(key), Treewright::BplusTreeKeyMissing);
            }
        } else if (action < 90) {
            store->Commit();
            committed = working;
            settled = true;
        } else if (action < 96) {
            store->Abort();
            working = committed;
            settled = true;
        } else {
            if (random() % 2) {
                store->Commit();
                committed = working;
            } else {
                store->Abort();
                working = committed;
            }
            reopen();
            settled = true;
        }
        ASSERT_EQ(StoreChecker::contents(*store), working) << "step " << step;
        // Contents are compared after each step, but the structure only after a commit or an
        // abort, as the checker expects a committed store.
        if (settled) {
            ASSERT_EQ(StoreChecker::check(*store), "") << "step " << step;
        }
    }
    // Settles the changes of the last steps so that their structure is checked too.
    store->Commit();
    ASSERT_EQ(StoreChecker::check(*store), "");
}

// Sizes 2 and 3 lie below the checker's half-full rule, which starts at 4. Test names must be
// unique, so each node size can appear once.
INSTANTIATE_TEST_SUITE_P(NodeSizes, StoreModelTest,
                         ::testing::Values(ModelRun{2, 260, 1200}, ModelRun{3, 260, 1200}, ModelRun{4, 200, 1000}, ModelRun{5, 200, 1000},
                                           ModelRun{32, 400, 1500}),
                         [](const auto& info) { return "Size" + std::to_string(info.param.nodeSize); });

} // namespace
