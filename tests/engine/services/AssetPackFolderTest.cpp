/*
 * Checks AssetPackFolder, which installs packs by copying them from the content folder to the data
 * folder a chunk per update. Requests return at once, and state answers and download reports
 * arrive through callbacks during later updates, so the tests drive the frames themselves. A pack
 * counts as downloaded once its last byte is copied; a failed or interrupted copy does not. The
 * fixture builds a small real pack on disk and points the global Application configuration at it.
 */
#include "engine/services/Application.h"
#include "engine/services/AssetPackBundle.h"
#include "engine/services/AssetPackFolder.h"
#include "engine/services/LogCapture.h"
#include "engine/services/Settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

using namespace engine;

namespace {

// A content folder with the pack "tiny" (an index and two pictures of 100
// and 150 bytes) and an empty data folder; chunks of 64 bytes.
class AssetPackFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and test name keep tests running in parallel out of each other's folders.
        // Removing the folder first clears what an aborted run with the same name may have left.
        root_ = std::filesystem::temp_directory_path() /
                ("caseroll-packs-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        pack_ = root_ / "content" / "packs" / "tiny";
        std::filesystem::create_directories(pack_);
        // The sprites are listed out of alphabetical order so that index order can be told from
        // sorting, and "../x" is a name the bundle must leave out.
        std::ofstream(pack_ / "bundle.json") << R"({"bundle": "tiny", "sprites": ["b", "a", "../x"]})";
        std::ofstream(pack_ / "a.png") << std::string(100, 'a');
        std::ofstream(pack_ / "b.png") << std::string(150, 'b');
        // The index is copied along with the pictures, so its size belongs to the download total;
        // measuring it keeps the totals right if the text changes.
        indexSize_ = std::filesystem::file_size(pack_ / "bundle.json");
        saved_ = Application::defaultConfig();
        Application::Config config = saved_;
        config.contentPath = root_ / "content";
        config.generatedContentPath.clear();
        config.persistentDataPath = root_ / "data";
        Application::configure(config);
        Settings::set("assetPacks.chunkBytes", "64");
    }
    void TearDown() override
    {
        Settings::clear();
        // The configuration is global, so the default one goes back before the folder it pointed
        // to is deleted.
        Application::configure(saved_);
        std::filesystem::remove_all(root_);
    }

    // Runs frames until `done` or 100 frames.
    template <class Done>
    int runUntil(AssetPackFolder& packs, Done done)
    {
        // The condition is tested before the first update, so 0 means it already held. The limit
        // of 100 keeps a stuck download from hanging the test, which is why callers check the
        // outcome afterwards.
        int frames = 0;
        while (!done() && frames < 100) {
            packs.update();
            ++frames;
        }
        return frames;
    }

    std::filesystem::path root_;
    std::filesystem::path pack_;
    uint64_t indexSize_ = 0;
    Application::Config saved_;
};

TEST_F(AssetPackFolderTest, DownloadCopiesTheRealBytesAChunkPerFrameAndReportsEachFrame)
{
    AssetPackFolder packs;
    const uint64_t total = 250 + indexSize_;
    std::vector<AssetPackState> states;
    packs.getAssetPackStates({"tiny", "missing", "../tiny"}, [&](int, const std::vector<AssetPackState>& answer) {
        states = answer;
    });
    EXPECT_TRUE(states.empty()) << "answers come with the next frame";
    packs.update();
    ASSERT_EQ(states.size(), 1u) << "unknown and refused packs are left out";
    EXPECT_EQ(states[0].status, AssetPackStatus::NotInstalled);
    EXPECT_EQ(states[0].totalSize, total);

    std::vector<AssetPackState> reports;
    std::vector<bool> completeAtReport;
    packs.downloadAssetPacks({"tiny"}, [&](const AssetPackState& report) {
        reports.push_back(report);
        // This has to be noted inside the callback: by the time the loop below ends, the pack is
        // complete and a premature "downloaded" could no longer be seen.
        completeAtReport.push_back(packs.isDownloaded("tiny"));
    });
    int frames = runUntil(packs, [&] { return !reports.empty() && reports.back().status != AssetPackStatus::Downloading; });
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().status, AssetPackStatus::Completed);
    // This rounds up to whole chunks. The index has 49 bytes, so the total is 299 and (299 + 63) /
    // 64 gives 5 frames: four full chunks and a last one of 43 bytes.
    EXPECT_EQ(frames, static_cast<int>((total + 63) / 64));
    for (size_t i = 0; i + 1 < reports.size(); ++i) {
        EXPECT_EQ(reports[i].status, AssetPackStatus::Downloading);
        // Progress grows by a full 64 bytes although the files hold 49, 100 and 150, so one chunk
        // may run over the end of a file into the next.
        EXPECT_EQ(reports[i].bytesDownloaded, 64 * (i + 1));
        EXPECT_EQ(reports[i].totalSize, total);
        EXPECT_FALSE(completeAtReport[i]) << "not complete while copying, report " << i;
    }
    EXPECT_TRUE(completeAtReport.back());
    EXPECT_EQ(reports.back().bytesDownloaded, total);
    EXPECT_FLOAT_EQ(reports.back().transferProgress(), 1.0f);

    ASSERT_TRUE(packs.isDownloaded("tiny"));
    std::optional<std::filesystem::path> folder = packs.assetPackPath("tiny");
    ASSERT_TRUE(folder);
    std::ifstream copied(*folder / "b.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copied), {}), std::string(150, 'b'));

    // A later download of a complete pack reports Completed once.
    reports.clear();
    packs.downloadAssetPacks({"tiny"}, [&](const AssetPackState& report) { reports.push_back(report); });
    // The second update would bring out a repeated report.
    packs.update();
    packs.update();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].status, AssetPackStatus::Completed);
}

TEST_F(AssetPackFolderTest, OneLoadedBundleServesTheRetrievalAndTheDirectOpen)
{
    AssetPackFolder packs;
    std::shared_ptr<AssetPackRequest> request = packs.retrieve("tiny");
    EXPECT_FALSE(request->done) << "retrieving a missing pack downloads it first";
    runUntil(packs, [&] { return request->done; });
    ASSERT_EQ(request->error, AssetPackError::None);
    ASSERT_TRUE(request->bundle);
    EXPECT_EQ(request->bundle->assetNames(), (std::vector<std::string>{"b", "a"})) << "index order, unsafe names left out";

    // Opening the installed folder directly gives the same bundle object that the retrieval
    // loaded, not a second copy.
    std::shared_ptr<AssetPackBundle> opened = packs.loadBundle("tiny", *packs.assetPackPath("tiny"));
    EXPECT_EQ(opened, request->bundle);
    // For an installed pack the bundle is there when retrieve returns, with no update needed.
    // Unknown and refused names likewise carry their error at once.
    EXPECT_EQ(packs.retrieve("tiny")->bundle, request->bundle);
    EXPECT_EQ(packs.retrieve("../tiny")->error, AssetPackError::PackNotFound);
    EXPECT_EQ(packs.retrieve("missing")->error, AssetPackError::PackNotFound);
}

TEST_F(AssetPackFolderTest, AFailedCopyReportsFailedAndLeavesNoPartialPack)
{
    LogCapture log;
    AssetPackFolder packs;
    std::vector<AssetPackState> reports;
    packs.downloadAssetPacks({"tiny", "missing"}, [&](const AssetPackState& report) { reports.push_back(report); });
    packs.update();
    // One frame has copied 64 bytes, too few to have finished the 150 of b.png, so the copy must
    // still run into the missing file.
    std::filesystem::remove(pack_ / "b.png");
    // The failure of "missing" comes first, so waiting for two reports keeps it from ending the
    // loop before "tiny" has failed as well.
    runUntil(packs, [&] { return reports.size() >= 2 && reports.back().status != AssetPackStatus::Downloading; });
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports.front().name, "missing");
    EXPECT_EQ(reports.front().status, AssetPackStatus::Failed);
    EXPECT_EQ(reports.back().name, "tiny");
    EXPECT_EQ(reports.back().status, AssetPackStatus::Failed);
    EXPECT_FALSE(packs.isDownloaded("tiny"));
    EXPECT_FALSE(std::filesystem::exists(AssetPackFolder::installFolder("tiny")));

    std::vector<AssetPackState> states;
    packs.getAssetPackStates({"tiny"}, [&](int, const std::vector<AssetPackState>& answer) { states = answer; });
    packs.update();
    ASSERT_EQ(states.size(), 1u);
    // The failure is remembered: the state is Failed and not NotInstalled, even though no folder
    // is left.
    EXPECT_EQ(states[0].status, AssetPackStatus::Failed);
}

TEST_F(AssetPackFolderTest, AnInterruptedCopyIsNotCompleteAndStartsOver)
{
    {
        // The inner scope destroys this object after one frame, which stands for the program
        // ending in the middle of a copy. It also shows that a download may be started without a
        // callback.
        AssetPackFolder first;
        first.downloadAssetPacks({"tiny"}, nullptr);
        first.update();
    }
    AssetPackFolder second;
    EXPECT_FALSE(second.isDownloaded("tiny"));
    std::vector<AssetPackState> reports;
    second.downloadAssetPacks({"tiny"}, [&](const AssetPackState& report) { reports.push_back(report); });
    second.update();
    ASSERT_EQ(reports.size(), 1u);
    // The first report shows one chunk. Had the copy gone on from the earlier 64 bytes, it would
    // show 128.
    EXPECT_EQ(reports[0].bytesDownloaded, 64u);
    runUntil(second, [&] { return second.isDownloaded("tiny"); });
    EXPECT_TRUE(second.isDownloaded("tiny"));
}

} // namespace
