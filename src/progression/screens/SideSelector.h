#pragma once

#include "handover/SideSelector.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine {
class Button;
class Text;
}

// The side picker of the play layout: shows the stored side ("s", the
// default, or "t") and switches to the other one on a tap. Redraws when the
// menu raises `refresh`.
class SideSelector : public engine::Component, public handover::SideSelector {
public:
    engine::Handle<engine::Button> mainButton;
    engine::Handle<engine::Text> sideText;
    // Texts holding the names of the two sides.
    engine::Handle<engine::Text> s;
    engine::Handle<engine::Text> t;

    static void describe(engine::ComponentType::Builder<SideSelector>& type);

    void initCheckSide();
    // Stores `type` as the side and shows it, unless it is already stored.
    void selectSide(const std::string& type);

protected:
    void start() override;
    void update() override;

private:
    void show(const std::string& side);
};
