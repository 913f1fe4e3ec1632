#pragma once
// The menu bar, toolbar, key and command-text tables. Everything the user can choose is named
// here by its command id; main_frame.cpp turns the tables into actions.

#include <QKeySequence>

#include <vector>

namespace quelda {

// A menu entry: a separator when `id` is 0. The text after a tab is the shortcut as the menu
// shows it; it is display text only, the working keys are those of keyTable(). Entries that
// name a submenu go into it, as one group of radio items.
struct MenuItem {
    int id;
    const char* text;
    const char* submenu = nullptr;
};

struct MenuDefinition {
    const char* title;
    std::vector<MenuItem> items;
};

// Toolbar positions in order; a separator when `id` is 0. Button k (counting buttons only)
// shows image k of the toolbar strip.
struct ToolbarItem {
    int id;
};

struct KeyBinding {
    QKeySequence keys;
    int id;
};

const std::vector<MenuDefinition>& menuBarTable();
const std::vector<ToolbarItem>& toolbarTable();
const std::vector<KeyBinding>& keyTable();

// "prompt\ntooltip" of a command, or nullptr for a command without text. The prompt shows in
// the status bar while the item or button is highlighted, the tooltip over the button.
const char* commandText(int id);

} // namespace quelda
