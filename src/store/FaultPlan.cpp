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
    if (failAt_ < 0 || call != failing_)
        return;
    ++callsOfFailing_;
    if (callsOfFailing_ == failAt_ || (failLater_ && callsOfFailing_ > failAt_))
        throw IOException(IOException::Kind::Other, "injected failure");
}

bool FaultPlan::onWrite(int64_t bytes)
{
    onCall(Call::Write);
    ++writes_;
    if (cut())
        return true;
    bytes_ += bytes;
    return false;
}

bool FaultPlan::onSync()
{
    onCall(Call::Sync);
    if (cut())
        return true;
    ++syncs_;
    return false;
}

} // namespace Treewright
