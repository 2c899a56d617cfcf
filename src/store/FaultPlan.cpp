/*
 * Decides for each reported call whether it throws, is dropped or goes ahead, and keeps the counts
 * these decisions rest on.
 */
#include "store/FaultPlan.h"

#include "store/IOException.h"

namespace Treewright {

void FaultPlan::failCall(Call call, int64_t n, bool andLater)
{
    failing_ = call;
    failAt_ = n;
    failLater_ = andLater;
    callsOfFailing_ = 0;
}

void FaultPlan::heal()
{
    stopped_ = false;
    cutAfter_ = -1;
    failAt_ = -1;
}

void FaultPlan::onCall(Call call)
{
    // The mutex is recursive because onWrite and countUnlessCut call this while they hold it.
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (failAt_ < 0 || call != failing_)
        return;
    ++callsOfFailing_;
    if (callsOfFailing_ == failAt_ || (failLater_ && callsOfFailing_ > failAt_))
        throw IOException(IOException::Kind::Other, "injected failure");
}

bool FaultPlan::onWrite(int64_t bytes)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    onCall(Call::Write);
    ++writes_;
    // The write is counted before the test: after cutWritesAfter(2) on a new plan, the third write
    // makes writes_ 3, which exceeds 2, so it is dropped.
    if (cut())
        return true;
    bytes_ += bytes;
    return false;
}

bool FaultPlan::onSync()
{
    return countUnlessCut(Call::Sync, syncs_);
}

bool FaultPlan::onWriteBack()
{
    return countUnlessCut(Call::WriteBack, writeBacks_);
}

bool FaultPlan::countUnlessCut(Call call, int64_t& count)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    onCall(call);
    if (cut())
        return true;
    ++count;
    return false;
}

} // namespace Treewright
