// libFuzzer target: opening and reading a tree file and block file pair
// from arbitrary bytes, or from a valid pair with arbitrary edits. Only the
// store's own exceptions and I/O errors may come out; anything else, and
// every crash, hang or wild read, is a finding.
#include "store/ApplicationError.h"
#include "store/BplusTreeBytes.h"
#include "store/IOException.h"
#include "store/MemoryFileSystem.h"
#include "store/SaveFile.h"

#include "engine/services/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

const std::string DIR = "/fuzz";
const std::string TREE = DIR + "/inventory.save";
const std::string BLOCK = DIR + "/inventory.block";

struct Pair {
    std::vector<uint8_t> tree;
    std::vector<uint8_t> block;
};

// A small committed pair with a two-level tree, multi-block values and
// non-empty free lists.
Pair samplePair()
{
    Treewright::MemoryFileSystem files;
    files.addDirectory(DIR);
    auto store = Treewright::BplusTreeBytes::Initialize(files.open(TREE, Treewright::FileSystem::Mode::CreateNew, false),
                                                        files.open(BLOCK, Treewright::FileSystem::Mode::CreateNew, false),
                                                        255, 127, 4, 24);
    for (int i = 0; i < 40; ++i) {
        store->Set("k" + std::to_string(i * 37 % 40), std::vector<uint8_t>(i % 5 == 0 ? 70 : 10, uint8_t(i)));
        if (i % 6 == 5)
            store->RemoveKey("k" + std::to_string((i - 2) * 37 % 40));
        store->Commit();
    }
    store->Shutdown();
    return {files.contents(TREE).data, files.contents(BLOCK).data};
}

void readAll(Treewright::MemoryFileSystem& files)
{
    try {
        auto store = Treewright::BplusTreeBytes::ReOpen(files, TREE, BLOCK);
        int steps = 0;
        for (auto key = store->FirstKey(); key && steps < 5000; key = store->NextKey(*key), ++steps)
            store->Get(*key);
        store->Set("fuzz", std::vector<uint8_t>(40, 7));
        store->Commit();
        store->RemoveKey("fuzz");
        store->Abort();
        store->Shutdown();
    } catch (const Treewright::ApplicationError&) {
    } catch (const Treewright::IOException&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::Log::setEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Pair sample = samplePair();
    if (size < 3)
        return 0;
    Pair pair;
    if (data[0] % 2 == 0) {
        // Raw bytes: the first two bytes say where the tree file ends.
        size_t split = std::min<size_t>(size - 3, size_t(data[1]) << 8 | data[2]);
        pair.tree.assign(data + 3, data + 3 + split);
        pair.block.assign(data + 3 + split, data + size);
    } else {
        // Edits of the sample: (file, offset high, offset low, byte) each.
        pair = sample;
        for (size_t i = 1; i + 3 < size; i += 4) {
            std::vector<uint8_t>& file = data[i] % 2 ? pair.block : pair.tree;
            size_t offset = (size_t(data[i + 1]) << 8 | data[i + 2]);
            if (data[i] % 16 == 15)
                file.resize(std::min(file.size(), offset));
            else if (offset < file.size())
                file[offset] = data[i + 3];
        }
    }
    Treewright::MemoryFileSystem files;
    files.addDirectory(DIR);
    files.contents(TREE).data = pair.tree;
    files.contents(BLOCK).data = pair.block;
    readAll(files);
    try {
        Orlindel::Tallybook::SaveFile file("inventory", DIR,
                                           std::shared_ptr<Treewright::FileSystem>(&files, [](auto*) {}));
        if (auto keys = file.GetKeys()) {
            for (const std::string& key : *keys)
                file.HasKey(key);
        }
    } catch (const Treewright::ApplicationError&) {
    } catch (const Treewright::IOException&) {
    }
    return 0;
}
