/*
 * Keeps the text, its limit and the Text that shows it in step. The setters end in
 * setTextWithoutNotify, which cuts the text and passes it on for display; setText adds the change
 * event, and typeText adds the end-of-edit event after that.
 */
#include "engine/ui/InputField.h"

#include "engine/core/ExceptionBarrier.h"
#include "engine/ui/Text.h"

namespace engine {

void InputField::describe(ComponentType::Builder<InputField>& type)
{
    type.field("interactable", static_cast<bool InputField::*>(&Selectable::interactable))
        .field("text", &InputField::text_)
        .field("characterLimit", &InputField::characterLimit)
        .field("textComponent", &InputField::textComponent);
}

std::string InputField::limited(const std::string& text) const
{
    if (characterLimit <= 0)
        return text;
    // Count UTF-8 lead bytes so a limit never splits a character.
    int characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes have the form 10xxxxxx. With a limit of 2, "aéb" is cut at byte 3,
        // where the third character starts.
        const bool lead = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (lead && ++characters > characterLimit)
            return text.substr(0, i);
    }
    return text;
}

void InputField::setText(const std::string& text)
{
    // Cut before comparing, so typing past a full limit is not a change.
    const std::string next = limited(text);
    if (next == text_)
        return;
    setTextWithoutNotify(next);
    onValueChanged.invoke(ExceptionBarrier::describe(this), text_);
}

void InputField::setTextWithoutNotify(const std::string& text)
{
    text_ = limited(text);
    showText();
}

void InputField::typeText(const std::string& text)
{
    if (!isInteractable())
        return;
    setText(text);
    // Runs even when the text stayed the same, and passes the cut text.
    onEndEdit.invoke(ExceptionBarrier::describe(this), text_);
}

void InputField::showText()
{
    if (Text* shown = textComponent.get())
        shown->text = text_;
}

} // namespace engine
