#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

// A second interstitial button, the same as ShowAdd.
class VelmoraTry : public engine::Component {
public:
    static void describe(engine::ComponentType::Builder<VelmoraTry>& type);

    void showAD();
    void buttonclicker();

protected:
    void start() override;
};
