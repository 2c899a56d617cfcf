#pragma once

#include <string>

// A record of the older adapter grid: a title and a picture index.
struct CellModel {
    std::string title;
    int imageIndex = 0;
};
