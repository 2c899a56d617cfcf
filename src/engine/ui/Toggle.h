#pragma once

#include "engine/core/Clickable.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// An on/off switch. A click flips it; `graphic` (the check mark) is shown
// exactly while it is on. onValueChanged runs only when the value changes.
class Toggle : public Selectable, public PointerClickHandler, public Clickable {
public:
    ObjectHandle graphic;
    UiEvent<bool> onValueChanged;

    static void describe(ComponentType::Builder<Toggle>& type);

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    void click() override;
    void onPointerClick(const PointerEventData& event) override { click(); }

protected:
    void awake() override { showGraphic(); }

private:
    void showGraphic();
    bool isOn_ = true;
};

} // namespace engine
