// What a save of the preferences costs the thread that asks for it, for a
// store the size of a played game's: written on the spot (with the file and
// folder synced), handed to the writer thread, and, as the lower bound of a
// write on the spot, the same file written and renamed without any sync.
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/services/Resources.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class PreferencesRig {
public:
    PreferencesRig()
    {
        engine::Log::setEchoToStderr(false);
        dir_ = std::filesystem::temp_directory_path() / ("caseroll-prefs-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        prefs.open(file());
        for (int i = 0; i < 80; ++i) {
            prefs.setInt("counter" + std::to_string(i), i * 37);
            prefs.setFloat("amount" + std::to_string(i), static_cast<float>(i) * 1.25f);
        }
        prefs.setString("nickname", "player 485189189");
        prefs.save();
    }
    ~PreferencesRig()
    {
        prefs.close();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path file() const { return dir_ / "preferences.json"; }

    engine::Preferences prefs;

private:
    std::filesystem::path dir_;
};

// The play time set and saved once per iteration, as a frame does it.
void saveEachFrame(benchmark::State& state, bool inBackground)
{
    PreferencesRig rig;
    float playTime = 0.0f;
    for (auto _ : state) {
        rig.prefs.setFloat("TotalPlayTime", playTime += 0.016f);
        if (inBackground)
            rig.prefs.saveSoon();
        else
            rig.prefs.save();
    }
    rig.prefs.flush();
}

void BM_SaveOnTheSpotSynced(benchmark::State& state) { saveEachFrame(state, false); }
void BM_SaveSoon(benchmark::State& state) { saveEachFrame(state, true); }

// The lower bound of any save on the spot: the same text, written to a
// temporary file and renamed over the old one, with no sync.
void BM_SaveOnTheSpotWithoutSync(benchmark::State& state)
{
    PreferencesRig rig;
    const std::string text = engine::Resources::readFile(rig.file()).value_or(std::string());
    std::filesystem::path temp = rig.file();
    temp += ".tmp";
    for (auto _ : state) {
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out << text;
        }
        std::rename(temp.c_str(), rig.file().c_str());
    }
}

} // namespace

BENCHMARK(BM_SaveOnTheSpotSynced)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveOnTheSpotWithoutSync)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveSoon)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
