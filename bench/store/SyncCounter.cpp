/*
 * Defines the C library's sync and write functions in the executable, so calls bound to them are
 * counted and then passed on to the real ones. The counters are atomic because several threads may
 * sync or write at once. Each total is loaded separately, so a snapshot taken during other calls
 * may mix moments.
 */
#include "SyncCounter.h"

#include <atomic>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

std::atomic<int64_t> bytes{0};
std::atomic<int64_t> syncs{0};
std::atomic<int64_t> rounds{0};
// Syncs in progress now; a round starts when this leaves 0.
std::atomic<int> running{0};

template <typename F>
F real(const char* name)
{
    // RTLD_NEXT skips this executable's own definition, which would otherwise call itself forever.
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Wraps one sync: counts it, and a new round when none was running.
template <typename F>
auto counted(F&& call)
{
    syncs.fetch_add(1);
    // fetch_add returns the old value: if B starts while A still runs, A sees 0 and B sees 1,
    // giving two syncs but one round.
    if (running.fetch_add(1) == 0)
        rounds.fetch_add(1);
    auto result = call();
    running.fetch_sub(1);
    return result;
}

bool isDsync(int fd)
{
    int flags = fcntl(fd, F_GETFL);
    return flags >= 0 && (flags & O_DSYNC) == O_DSYNC;
}

template <typename F>
ssize_t countedWrite(int fd, F&& call)
{
    ssize_t written = isDsync(fd) ? counted(call) : call();
    // A failed write returns -1 and adds nothing; a short one adds only what was written.
    if (written > 0)
        bytes.fetch_add(written);
    return written;
}

} // namespace

SyncCounter::Totals SyncCounter::now()
{
    return {bytes.load(), syncs.load(), rounds.load()};
}

extern "C" {

int fsync(int fd)
{
    static auto next = real<int (*)(int)>("fsync");
    return counted([&] { return next(fd); });
}

int fdatasync(int fd)
{
    static auto next = real<int (*)(int)>("fdatasync");
    return counted([&] { return next(fd); });
}

ssize_t write(int fd, const void* data, size_t count)
{
    static auto next = real<ssize_t (*)(int, const void*, size_t)>("write");
    return countedWrite(fd, [&] { return next(fd, data, count); });
}

ssize_t pwrite(int fd, const void* data, size_t count, off_t offset)
{
    static auto next = real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return countedWrite(fd, [&] { return next(fd, data, count, offset); });
}

ssize_t pwrite64(int fd, const void* data, size_t count, off64_t offset)
{
    static auto next = real<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    return countedWrite(fd, [&] { return next(fd, data, count, offset); });
}

} // extern "C"
