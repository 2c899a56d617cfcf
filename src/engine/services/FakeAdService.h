#pragma once

#include "engine/services/AdService.h"

#include <string>
#include <vector>

namespace engine {

// An ad service for tests: the test says which types are loaded, reads the
// shows asked for and ends each one with the result it wants. Results are
// delivered by update(), as the real services do.
class FakeAdService : public AdService {
public:
    struct Show {
        int style = 0;
        std::string placement;
        OwnerAlive owner;
        ResultCallback onResult;
        bool finished = false;
    };

    // The loaded type flags.
    int loaded = 0;
    // Every show so far, oldest first.
    std::vector<Show> shows;
    // The flags of every cache call, oldest first.
    std::vector<int> cached;
    std::string appKey;
    int bannerHides = 0;

    void initialise(const std::string& key, int types) override;
    void cache(int type) override;
    bool isLoaded(int type) override;
    void show(int style, const std::string& placement, OwnerAlive owner, ResultCallback onResult) override;
    void hideBanner() override;

    // Ends show `index` with `result`, delivered by the next update(); a
    // show already ended is left alone (false), so each reports once.
    bool finish(size_t index, Result result);
    // Ends the latest show.
    bool finishLast(Result result);
    // finishLast, then update(0): the result arrives now.
    bool finishLastNow(Result result);
};

} // namespace engine
