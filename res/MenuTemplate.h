#pragma once
// The main window's menu and accelerator table as data.

#include <span>

namespace tavolen::res {

struct MenuItemTemplate {
    int id;  // 0: a separator
    const char* text;
    bool checkable = false;
    bool checked = false;
    bool radio = false;  // one of the neighbouring radio items, which exclude each other
};

struct MenuPopupTemplate {
    const char* text;
    std::span<const MenuItemTemplate> items;
};

std::span<const MenuPopupTemplate> MainMenuTemplate();  // IDR_MAIN_MENU

enum class AccelKind {
    Character,  // matches the typed character, whatever key produced it
    Key,        // matches the key, without modifiers unless `control`
};

// Keys named independently of the toolkit; the UI maps them to its key codes.
enum class AccelKey { None, C, G, X, Down, Up, Left, Right, PageDown, PageUp, Home, Escape, F1, Enter, Space };

struct AccelEntry {
    AccelKind kind;
    char character;  // for Character entries
    AccelKey key;    // for Key entries
    bool control;
    int command;
};

std::span<const AccelEntry> MainAccelerators();  // IDR_ACCEL, in table order

}  // namespace tavolen::res
