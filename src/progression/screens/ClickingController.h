#pragma once

#include "handover/ClickingController.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine {
class Button;
class Image;
class Slider;
class Text;
}

// The clicker's tap button: each tap goes through Clicker::click, then the
// panel shows the balance, the taps left to the free item, its picture and
// the total taps. Every 30 manual taps the burst label is animated.
class ClickingController : public engine::Component, public handover::ClickingController {
public:
    float giveCoins = 0.5f;
    float giveGold = 0.1f;
    int clicks_for_mmr = 35;
    int clicksToGun = 100;
    std::string firstPart = "Random item after ";
    std::string secondPart = " clicks";

    engine::Handle<engine::Slider> progres_slider;
    engine::Handle<engine::Text> currentCoins;
    engine::Handle<engine::Text> currentPlusGive;
    engine::Handle<engine::Text> goldCurrentPlusGive;
    engine::Handle<engine::Text> textInSlider;
    engine::ObjectHandle coinsPlus;
    engine::ObjectHandle AutoTEXT;
    engine::Handle<engine::Image> randomItemIcon;
    engine::Handle<engine::Text> totalAmountOfClicks;

    static void describe(engine::ComponentType::Builder<ClickingController>& type);

    // One tap; the button passes false.
    void click(bool isAuto);
    // The coming item's picture: a dark silhouette of a random row while
    // more than 15 taps are left, then the chosen item growing lighter.
    void UpdateColor();
    void languageInit();

protected:
    void onEnable() override;
    void start() override;

private:
    void computeRates();
    void showCountdown(int left);
    void showCoins();
};
