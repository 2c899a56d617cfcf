#include "engine/services/Log.h"

#include <cstdio>

int main(int argc, char** argv)
{
    std::puts("caseroll: the game is not playable yet; this build has only its engine services.");
    return 0;
}
