#pragma once

#include <cstdint>
#include <mutex>

namespace Treewright {

// What a FaultFileSystem does wrong, shared by all streams it opens, and what
// they did: counts of writes, written bytes and syncs. Streams may call it
// from several threads at once.
class FaultPlan {
public:
    enum class Call { Read, Write, Length, Flush, Sync, Open, Rename, WriteBack };

    // Lets writes 1 .. k through and drops every later write, sync and
    // write-back silently, as if the process had stopped after the k-th
    // write.
    void cutWritesAfter(int64_t k) { cutAfter_ = k; }
    // Makes the n-th call (counted from 1, from now on) of one kind throw
    // IOException; with `andLater`, every later call of that kind too.
    void failCall(Call call, int64_t n, bool andLater = false);
    // Drops every later write and sync at once.
    void stop() { stopped_ = true; }
    // Forgets the cut and the chosen failure (counts stay).
    void heal();

    bool cut() const { return stopped_ || (cutAfter_ >= 0 && writes_ > cutAfter_); }
    int64_t writes() const { return writes_; }
    int64_t bytesWritten() const { return bytes_; }
    int64_t syncs() const { return syncs_; }
    int64_t writeBacks() const { return writeBacks_; }

    // Stream and file-system side: count a call; true when a write or sync
    // must be dropped. Throws IOException for the chosen failing call.
    bool onWrite(int64_t bytes);
    bool onSync();
    bool onWriteBack();
    void onCall(Call call);

private:
    // Counts a sync-like call; true (not counted) after a cut.
    bool countUnlessCut(Call call, int64_t& count);

    std::recursive_mutex mutex_; // held by the stream-side calls

    bool stopped_ = false;
    int64_t cutAfter_ = -1;
    int64_t writes_ = 0;
    int64_t bytes_ = 0;
    int64_t syncs_ = 0;
    int64_t writeBacks_ = 0;
    Call failing_ = Call::Read;
    int64_t failAt_ = -1;
    int64_t callsOfFailing_ = 0;
    bool failLater_ = false;
};

} // namespace Treewright
