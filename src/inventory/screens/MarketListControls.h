#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "inventory/screens/SortButtons.h"

#include <string>

// The controls the market's lists share: the search field, its clear button
// and the two sort buttons. `List` has the fields inputField,
// clearInputField, sortbyrar, sortbyprice, rarArrow, priceArrow, clickedrar,
// clickedprice and inputinfo, and the operations OnTextValueChanged,
// sortrarListener, sortpriceListener and clearInput.
class MarketListControls {
public:
    // Binds the field's changes and the three buttons to `list`; a control
    // that is missing is left out.
    template <class List>
    static void bind(List& list)
    {
        auto self = list.template handleAs<List>();
        if (engine::InputField* field = list.inputField.get())
            field->onValueChanged.addListener([self](const std::string& text) {
                if (List* target = self.get())
                    target->OnTextValueChanged(text);
            });
        auto bindButton = [&self](engine::Button* button, void (List::*action)()) {
            if (button)
                button->onClick.addListener([self, action] {
                    if (List* target = self.get())
                        (target->*action)();
                });
        };
        bindButton(list.sortbyrar.get(), &List::sortrarListener);
        bindButton(list.sortbyprice.get(), &List::sortpriceListener);
        bindButton(list.clearInputField.get(), &List::clearInput);
    }

    // Empties a non-empty search, resets both sort states and their look and
    // shows the full list in its current order.
    template <class List>
    static void clearInput(List& list)
    {
        if (list.inputinfo.empty())
            return;
        if (engine::InputField* field = list.inputField.get())
            field->setTextWithoutNotify("");
        list.clickedrar = 0;
        list.clickedprice = 0;
        list.OnTextValueChanged("");
        buttonsOf(list).clear();
    }

    template <class List>
    static SortButtons buttonsOf(List& list)
    {
        return SortButtons(list.sortbyrar.get(), list.sortbyprice.get(), list.rarArrow.get(), list.priceArrow.get(),
                           list.clickedrar, list.clickedprice);
    }

    // The clear button shows "close" while a search is shown, else "search".
    static void showClearSprite(engine::Button* clear, bool searching);
};
