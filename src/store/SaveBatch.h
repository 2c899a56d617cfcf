#pragma once

#include "store/SaveJson.h"
#include "store/SaveValue.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orlindel::Tallybook {

// Set and Delete calls collected for SaveFile::Commit, which stores them as
// one commit: after a crash or a power loss the save file holds either all
// of them or none. The calls apply in the order made (a Delete after a Set of
// the same key removes it). A batch touches no file; it can be committed more
// than once, to any save file.
class SaveBatch {
public:
    // One collected call: `text` is the stored form of the value, none for a
    // Delete; `unlock` the market unlock (gun_name, skin_name) the value asks
    // for, if any.
    struct Change {
        std::string key;
        std::optional<std::string> text;
        std::optional<std::pair<std::string, std::string>> unlock;
    };

    // Adds storing `value` under `key`. The value is written to its stored
    // form now: one that cannot be written throws nlohmann::json::exception
    // and the batch stays as it was. The key is checked at the commit.
    template <typename T>
    void Set(const std::string& key, const T& value)
    {
        Change change{key, SaveJson::encode(SaveValue<T>::toJson(value)), std::nullopt};
        if constexpr (HasMarketUnlock<T>)
            change.unlock = SaveValue<T>::marketUnlock(value);
        changes_.push_back(std::move(change));
    }

    // Adds removing `key`; a key that is not stored then is ignored.
    void Delete(const std::string& key);

    const std::vector<Change>& changes() const { return changes_; }
    bool empty() const { return changes_.empty(); }
    // Forgets every collected call.
    void clear() { changes_.clear(); }

private:
    std::vector<Change> changes_;
};

} // namespace Orlindel::Tallybook
