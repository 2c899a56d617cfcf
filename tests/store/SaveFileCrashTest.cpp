// Crashes in the middle of every write of a workload of Set and Delete
// calls, single and in batches: after reopening, the save file holds exactly
// the state before or after the interrupted call or batch, and takes further
// changes.
#include "StoreChecker.h"

#include "store/BplusTreeBytes.h"
#include "store/FaultFileSystem.h"
#include "store/MemoryFileSystem.h"
#include "store/SaveBatch.h"
#include "store/SaveFile.h"

#include "engine/services/Log.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

using Orlindel::Tallybook::SaveBatch;
using Orlindel::Tallybook::SaveFile;
using Treewright::FaultFileSystem;
using Treewright::MemoryFileSystem;

namespace {

const std::string DIR = "/data";
using Model = std::map<std::string, std::string>;

struct Op {
    bool isSet;
    std::string key;
    std::string value;
};

std::vector<Op> workload(int count)
{
    std::mt19937 random(4242);
    std::vector<Op> ops;
    for (int i = 0; i < count; ++i) {
        std::string key = std::to_string(100000000 + random() % 40) + "akr";
        if (random() % 4 == 0) {
            ops.push_back({false, key, ""});
            continue;
        }
        size_t length = random() % 10 == 0 ? 1500 + random() % 1500 : 300 + random() % 100;
        ops.push_back({true, key, std::string(length, static_cast<char>('a' + random() % 26))});
    }
    return ops;
}

void apply(SaveFile& file, const Op& op)
{
    if (op.isSet)
        file.Set(op.key, op.value);
    else
        file.Delete(op.key);
}

void apply(Model& model, const Op& op)
{
    if (op.isSet)
        model[op.key] = op.value;
    else
        model.erase(op.key);
}

Model read(SaveFile& file)
{
    Model model;
    for (const std::string& key : file.GetKeys().value_or(std::vector<std::string>{}))
        model[key] = file.Get<std::string>(key, "");
    return model;
}

std::string structureOf(MemoryFileSystem& files)
{
    auto store = Treewright::BplusTreeBytes::ReOpen(files, DIR + "/inventory.save", DIR + "/inventory.block");
    // Opening gives back what the crash left neither used nor free.
    std::string fault = StoreChecker::check(*store);
    store->Shutdown();
    return fault;
}

enum class Crash { CutWrites, PowerLoss };

class SaveFileCrashTest : public ::testing::TestWithParam<Crash> {
protected:
    void SetUp() override { engine::Log::setEchoToStderr(false); }
    void TearDown() override { engine::Log::setEchoToStderr(true); }
};

// Runs `steps` (each a group of calls) on a save file, and crashes each
// step after every one of its writes in turn: the reopened file must hold
// the state before or after the whole step. Returns the number of crashes.
int sweep(Crash crash, const std::vector<std::vector<Op>>& steps, bool batched)
{
    auto base = std::make_shared<MemoryFileSystem>();
    base->addDirectory(DIR);
    { SaveFile create("inventory", DIR, base); }
    auto run = [&](SaveFile& file, const std::vector<Op>& step) {
        if (!batched) {
            for (const Op& op : step)
                apply(file, op);
            return;
        }
        SaveBatch batch;
        for (const Op& op : step) {
            if (op.isSet)
                batch.Set(op.key, op.value);
            else
                batch.Delete(op.key);
        }
        file.Commit(batch);
    };
    Model model;
    int sweeps = 0;
    for (const std::vector<Op>& step : steps) {
        Model before = model;
        for (const Op& op : step)
            apply(model, op);
        for (int64_t k = 0;; ++k) {
            std::shared_ptr<MemoryFileSystem> disk = base->clone();
            auto faulty = std::make_shared<FaultFileSystem>(disk);
            faulty->plan().cutWritesAfter(k);
            {
                SaveFile file("inventory", DIR, faulty);
                EXPECT_TRUE(file.IsOpen());
                try {
                    run(file, step);
                } catch (const std::exception&) {
                    // The process died here; what it did next does not matter.
                }
                faulty->plan().stop();
            }
            bool interrupted = faulty->plan().writes() > k;
            if (crash == Crash::PowerLoss)
                disk->powerLoss();
            EXPECT_EQ(structureOf(*disk), "") << step.front().key << " cut after " << k;
            SaveFile reopened("inventory", DIR, disk);
            EXPECT_TRUE(reopened.IsOpen());
            Model found = read(reopened);
            EXPECT_TRUE(found == before || found == model) << step.front().key << " cut after write " << k;
            if (!interrupted) {
                EXPECT_EQ(found, model);
                break;
            }
            reopened.Set("000000000akr", std::string("one more"));
            EXPECT_EQ(reopened.Get<std::string>("000000000akr", ""), "one more");
            if (::testing::Test::HasFailure())
                return sweeps;
            ++sweeps;
        }
        SaveFile file("inventory", DIR, base);
        run(file, step);
    }
    return sweeps;
}

TEST_P(SaveFileCrashTest, EveryInterruptedCallLeavesTheStateBeforeOrAfterIt)
{
    std::vector<std::vector<Op>> steps;
    for (const Op& op : workload(200))
        steps.push_back({op});
    EXPECT_GT(sweep(GetParam(), steps, false), 1000);
}

TEST_P(SaveFileCrashTest, EveryInterruptedBatchLeavesTheStateBeforeOrAfterAllOfIt)
{
    // Batches of 1 to 8 calls, with keys set and deleted in one batch and
    // values of several blocks.
    std::vector<Op> ops = workload(400);
    std::vector<std::vector<Op>> steps;
    std::mt19937 random(99);
    for (size_t at = 0; at < ops.size();) {
        size_t count = std::min<size_t>(1 + random() % 8, ops.size() - at);
        steps.emplace_back(ops.begin() + at, ops.begin() + at + count);
        at += count;
    }
    EXPECT_GT(sweep(GetParam(), steps, true), 1000);
}

INSTANTIATE_TEST_SUITE_P(Crashes, SaveFileCrashTest, ::testing::Values(Crash::CutWrites, Crash::PowerLoss),
                         [](const auto& info) { return info.param == Crash::CutWrites ? "CutWrites" : "PowerLoss"; });

} // namespace
