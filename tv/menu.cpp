// Building menu items and searching menu trees.
#include "tv/menu.h"

#include <cctype>

#include "tv/hot_keys.h"

namespace lorven::tv {

// Builds menu entries and searches them by key code or hot letter. The kind of an entry follows
// from its fields: an empty name makes a separator, a filled subMenu makes a submenu. Key codes
// are searched through the nested menus, hot letters in one level only.
TMenuItem MenuItem(std::string name, uint16_t command, uint16_t keyCode, uint16_t helpCtx, std::string param) {
    TMenuItem item;
    item.name = std::move(name);
    item.command = command;
    item.keyCode = keyCode;
    item.helpCtx = helpCtx;
    item.param = std::move(param);
    return item;
}

TMenuItem SubMenu(std::string name, uint16_t helpCtx, std::vector<TMenuItem> items) {
    TMenuItem item;
    item.name = std::move(name);
    item.helpCtx = helpCtx;
    item.subMenu = std::move(items);
    return item;
}

TMenuItem MenuLine() { return TMenuItem{}; }

const TMenuItem* FindKeyItem(const std::vector<TMenuItem>& items, uint16_t keyCode) {
    // Items without a key hold kbNoKey, so a search for it would match the first of them.
    if (keyCode == kbNoKey) return nullptr;
    for (const TMenuItem& item : items) {
        if (item.IsSubMenu()) {
            if (const TMenuItem* found = FindKeyItem(item.subMenu, keyCode)) return found;
        } else if (!item.IsSeparator() && !item.disabled && item.keyCode == keyCode) {
            return &item;
        }
    }
    return nullptr;
}

int FindHotLetter(const std::vector<TMenuItem>& items, char letter) {
    if (letter == 0) return -1;
    // The cast keeps characters above 127 from reaching toupper as negative values, which it does
    // not accept.
    const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i].IsSeparator() && !items[i].disabled && HotKey(items[i].name) == up) return static_cast<int>(i);
    }
    return -1;
}

int FindHotLetter(const std::vector<TMenuItem>& items, const KeyDownEvent& key) {
    // An Alt letter wins; otherwise the typed character is looked up.
    const char alt = GetAltChar(key.keyCode);
    return FindHotLetter(items, alt != 0 ? alt : static_cast<char>(key.charCode()));
}

}  // namespace lorven::tv
