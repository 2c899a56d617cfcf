/*
 * Writes a key's localized text into the Text on the same object. localize records the language it
 * used and update compares it with the current one, so a language switch shows at the next update.
 */
#include "engine/ui/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/services/Localization.h"
#include "engine/ui/Text.h"

namespace engine {

void LocalizedText::describe(ComponentType::Builder<LocalizedText>& type)
{
    type.field("key", &LocalizedText::key).method("localize", &LocalizedText::localize);
}

void LocalizedText::setKey(const std::string& newKey)
{
    key = newKey;
    localize();
}

void LocalizedText::localize()
{
    // Recorded before the empty-key return; otherwise update would call localize again each time.
    shownLanguage_ = Localization::language();
    if (key.empty())
        return;
    if (Text* text = gameObject().getComponent<Text>())
        text->text = Localization::text(key, shownLanguage_);
}

void LocalizedText::start()
{
    localize();
}

void LocalizedText::update()
{
    if (Localization::language() != shownLanguage_)
        localize();
}

} // namespace engine
