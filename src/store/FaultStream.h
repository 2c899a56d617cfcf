#pragma once

#include "store/FaultPlan.h"
#include "store/Stream.h"

#include <memory>

namespace Treewright {

// A Stream that passes every call to another one, under a FaultPlan: counted,
// possibly failing, and with writes and syncs dropped after a cut.
class FaultStream : public Stream {
public:
    FaultStream(std::shared_ptr<Stream> inner, std::shared_ptr<FaultPlan> plan);

    size_t read(int64_t position, uint8_t* data, size_t length) override;
    void write(int64_t position, const uint8_t* data, size_t length) override;
    int64_t length() override;
    void flush() override;
    void sync() override;
    bool canWriteBack() const override { return inner_->canWriteBack(); }
    void writeBack() override;
    void close() override;

private:
    std::shared_ptr<Stream> inner_;
    std::shared_ptr<FaultPlan> plan_;
};

} // namespace Treewright
