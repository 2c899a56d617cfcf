/*
 * Reports reads, writes, length queries, flushes, syncs and write-backs to the plan before handing
 * them on, so a call chosen to fail does not reach the inner stream.
 */
#include "store/FaultStream.h"

namespace Treewright {

FaultStream::FaultStream(std::shared_ptr<Stream> inner, std::shared_ptr<FaultPlan> plan)
    : inner_(std::move(inner)), plan_(std::move(plan))
{
}

size_t FaultStream::read(int64_t position, uint8_t* data, size_t length)
{
    plan_->onCall(FaultPlan::Call::Read);
    return inner_->read(position, data, length);
}

void FaultStream::write(int64_t position, const uint8_t* data, size_t length)
{
    // A dropped write returns normally, so the caller carries on as if it had been stored.
    if (!plan_->onWrite(static_cast<int64_t>(length)))
        inner_->write(position, data, length);
}

int64_t FaultStream::length()
{
    plan_->onCall(FaultPlan::Call::Length);
    return inner_->length();
}

void FaultStream::flush()
{
    plan_->onCall(FaultPlan::Call::Flush);
    inner_->flush();
}

void FaultStream::sync()
{
    if (!plan_->onSync())
        inner_->sync();
}

void FaultStream::writeBack()
{
    if (!plan_->onWriteBack())
        inner_->writeBack();
}

void FaultStream::close()
{
    inner_->close();
}

} // namespace Treewright
