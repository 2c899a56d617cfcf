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
    if (cut())
        return true;
    bytes_ += bytes;
    return false;
}

bool FaultPlan::onSync()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    onCall(Call::Sync);
    if (cut())
        return true;
    ++syncs_;
    return false;
}

bool FaultPlan::onWriteBack()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    onCall(Call::WriteBack);
    if (cut())
        return true;
    ++writeBacks_;
    return false;
}

} // namespace Treewright
