/*
 * Maps each retrieval error to a fixed string for logs; a value outside the enumerators drops out
 * of the switch to "Unknown".
 */
#include "engine/services/AssetPackRequest.h"

namespace engine {

const char* assetPackErrorName(AssetPackError error)
{
    switch (error) {
    case AssetPackError::None:
        return "None";
    case AssetPackError::PackNotFound:
        return "PackNotFound";
    case AssetPackError::BundleMalformed:
        return "BundleMalformed";
    case AssetPackError::NetworkError:
        return "NetworkError";
    }
    return "Unknown";
}

} // namespace engine
