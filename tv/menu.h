// Menu trees: items with hot keys, hint texts and submenus, and the
// searches the menu views share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tv/events.h"

namespace lorven::tv {

struct TMenuItem {
    std::string name;  // with a ~x~ hot letter; empty for a separator line
    uint16_t command = 0;
    uint16_t keyCode = kbNoKey;
    uint16_t helpCtx = 0;
    std::string param;  // hint column, e.g. "Alt-X"
    std::vector<TMenuItem> subMenu;
    bool disabled = false;

    bool IsSeparator() const { return name.empty(); }
    bool IsSubMenu() const { return !subMenu.empty(); }
};

TMenuItem MenuItem(std::string name, uint16_t command, uint16_t keyCode, uint16_t helpCtx = 0, std::string param = {});
TMenuItem SubMenu(std::string name, uint16_t helpCtx, std::vector<TMenuItem> items);
TMenuItem MenuLine();

// The enabled command item bound to `keyCode` anywhere below `items`.
const TMenuItem* FindKeyItem(const std::vector<TMenuItem>& items, uint16_t keyCode);
// Index of the item of `items` whose hot letter is `letter`, or -1.
int FindHotLetter(const std::vector<TMenuItem>& items, char letter);
// Index of the item whose hot letter the key gives, typed plain or with Alt.
int FindHotLetter(const std::vector<TMenuItem>& items, const KeyDownEvent& key);

}  // namespace lorven::tv
