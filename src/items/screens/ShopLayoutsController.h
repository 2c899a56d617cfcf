#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "items/screens/ButtonComponents.h"
#include "items/ui/ButtonAndLayout.h"

#include <map>
#include <string>
#include <vector>

// The shop's three tabs (cases, sticker packs, promo codes): marks the chosen
// tab and slides from the shown layout to its own. Taps during a slide are
// ignored. The selected tab is the one whose gradient is shown, and it stays
// selected while the shop is hidden.
class ShopLayoutsController : public engine::Component {
public:
    engine::ObjectHandle casesContainer;
    engine::ObjectHandle stickerpackContainer;
    engine::ObjectHandle promocodeContainer;
    // Each: a button and an image; first child the gradient, second child the
    // title text. Their names differ: they key the tabs.
    engine::ObjectHandle casesButton;
    engine::ObjectHandle stickerpacksButton;
    engine::ObjectHandle promocodeButton;
    engine::ObjectHandle menuController;
    std::map<std::string, ButtonComponents> allButtons;
    std::vector<ButtonAndLayout> listOfTopLayouts;

    static constexpr float kSlideSeconds = 0.2f;

    static void describe(engine::ComponentType::Builder<ShopLayoutsController>& type);

    // Selects the tab `buttonThatCkickedName` and shows `containerForOpening`,
    // sliding when `withAnimation`.
    void openSomePanel(const engine::ObjectHandle& containerForOpening, const std::string& buttonThatCkickedName,
                       bool withAnimation);
    void playSound();

protected:
    void onEnable() override;

private:
    void initButtons();
    void bindButtons();
};
