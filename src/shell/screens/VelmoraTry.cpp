/*
 * Adds no ad logic of its own: its button and both registered methods lead to ShowAdd's static
 * functions, so they behave alike.
 */
#include "shell/screens/VelmoraTry.h"

#include "shell/screens/ShowAdd.h"

void VelmoraTry::describe(engine::ComponentType::Builder<VelmoraTry>& type)
{
    type.method("showAD", &VelmoraTry::showAD).method("buttonclicker", &VelmoraTry::buttonclicker);
}

void VelmoraTry::start() { ShowAdd::bindOwnButton(*this); }

void VelmoraTry::showAD() { ShowAdd::showInterstitialIfLoaded(); }

void VelmoraTry::buttonclicker() { ShowAdd::showInterstitialIfLoaded(); }
