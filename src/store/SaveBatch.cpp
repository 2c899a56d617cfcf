/*
 * Queues a removal as a change with neither text nor unlock.
 */
#include "store/SaveBatch.h"

namespace Orlindel::Tallybook {

void SaveBatch::Delete(const std::string& key)
{
    changes_.push_back(Change{key, std::nullopt, std::nullopt});
}

} // namespace Orlindel::Tallybook
