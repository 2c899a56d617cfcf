#pragma once

#include "engine/core/Component.h"

// A second interstitial button, the same as ShowAdd.
class VelmoraTry : public engine::Component {
public:
    void showAD();
    void buttonclicker();

protected:
    void start() override;
};
