#pragma once

#include <functional>
#include <string>

// One entry of a scrolling item list: the item and a selection flag that
// nothing in the lists sets. `selectedChanged` is the hook of the cell that
// shows the entry.
template <class Item>
class SelectableEntry {
public:
    Item temp;
    std::string someText;
    std::function<void(bool)> selectedChanged;

    bool Selected() const { return _selected; }
    // Stores a different value and then tells selectedChanged, when set;
    // the same value does nothing.
    void Selected(bool value)
    {
        if (value == _selected)
            return;
        _selected = value;
        if (selectedChanged)
            selectedChanged(value);
    }

private:
    bool _selected = false;
};
