/*
 * Looks up a message by key and language, fills in its markers and writes it to a label.
 */
#include "progression/screens/OnlineTexts.h"

#include "engine/services/Localization.h"
#include "engine/ui/Text.h"

namespace {
void replace(std::string& text, const std::string& marker, const std::string& value)
{
    // The search resumes behind the inserted value, so a value containing the marker cannot loop
    // forever.
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size()))
        text.replace(at, marker.size(), value);
}
} // namespace

void OnlineTexts::show(const engine::Handle<engine::Text>& target, const std::string& key, const std::string& first,
                       const std::string& second)
{
    engine::Text* text = target.get();
    int language = engine::Localization::language();
    if (!text || language < 0 || language > 2)
        return;
    std::string value = engine::Localization::text(key, language);
    // An argument left out is an empty string, so its marker disappears.
    replace(value, "{0}", first);
    replace(value, "{1}", second);
    text->text = value;
}
