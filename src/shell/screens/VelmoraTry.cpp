#include "shell/screens/VelmoraTry.h"

#include "shell/screens/ShowAdd.h"

void VelmoraTry::start() { ShowAdd::bindOwnButton(*this); }

void VelmoraTry::showAD() { ShowAdd::showInterstitialIfLoaded(); }

void VelmoraTry::buttonclicker() { ShowAdd::showInterstitialIfLoaded(); }
