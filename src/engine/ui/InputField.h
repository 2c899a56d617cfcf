#pragma once

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/core/TextInput.h"
#include "engine/core/TextSource.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Text;

// A single-line text entry. Its text is at most characterLimit characters
// (code points; 0 means no limit); textComponent, when set, shows it.
// onValueChanged runs when the text changes, onEndEdit when an edit is
// confirmed. Typing into a non-interactable field does nothing.
class InputField : public Selectable, public TextInput, public TextSource {
public:
    Handle<Text> textComponent;
    int characterLimit = 0;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    static void describe(ComponentType::Builder<InputField>& type);

    const std::string& text() const { return text_; }
    // Sets the text (cut to the limit), notifying when it changed.
    void setText(const std::string& text);
    void setTextWithoutNotify(const std::string& text);

    // The player types `text` over the content and confirms it.
    void typeText(const std::string& text) override;
    std::string displayedText() const override { return text_; }

protected:
    void awake() override { setTextWithoutNotify(text_); }

private:
    std::string limited(const std::string& text) const;
    void showText();
    std::string text_;
};

} // namespace engine
