#pragma once

#include <cstdint>

// Counts, for the whole process, what reaches the operating system: bytes
// written (write, pwrite), syncs (fsync, fdatasync, and a write through a
// descriptor opened with O_DSYNC), and sync rounds (stretches of time in
// which at least one sync runs: two syncs at once are one round). It does
// so by standing in for those C library calls in this executable.
class SyncCounter {
public:
    struct Totals {
        int64_t bytes = 0;
        int64_t syncs = 0;
        int64_t rounds = 0;
    };

    static Totals now();
};
