#include "ui/Accelerators.h"

#include <cstdint>
#include <initializer_list>

#include "res/MenuTemplate.h"

namespace tavolen::ui {
namespace {

using res::AccelKey;

// A key on the keypad counts as the same key as on the main block, as with the keypad's own
// Enter, arrows and paging keys when Num Lock is off.
bool KeyMatches(AccelKey key, int code)
{
    auto any = [code](std::initializer_list<int> codes) {
        for (int c : codes) {
            if (c == code)
                return true;
        }
        return false;
    };
    switch (key) {
    case AccelKey::None: return false;
    case AccelKey::C: return code == 'C';
    case AccelKey::G: return code == 'G';
    case AccelKey::X: return code == 'X';
    case AccelKey::Down: return any({WXK_DOWN, WXK_NUMPAD_DOWN});
    case AccelKey::Up: return any({WXK_UP, WXK_NUMPAD_UP});
    case AccelKey::Left: return any({WXK_LEFT, WXK_NUMPAD_LEFT});
    case AccelKey::Right: return any({WXK_RIGHT, WXK_NUMPAD_RIGHT});
    case AccelKey::PageDown: return any({WXK_PAGEDOWN, WXK_NUMPAD_PAGEDOWN});
    case AccelKey::PageUp: return any({WXK_PAGEUP, WXK_NUMPAD_PAGEUP});
    case AccelKey::Home: return any({WXK_HOME, WXK_NUMPAD_HOME});
    case AccelKey::Escape: return code == WXK_ESCAPE;
    case AccelKey::F1: return code == WXK_F1;
    case AccelKey::Enter: return any({WXK_RETURN, WXK_NUMPAD_ENTER});
    case AccelKey::Space: return any({WXK_SPACE, WXK_NUMPAD_SPACE});
    }
    return false;
}

// X key symbols: Latin-1 symbols are their own code points, symbols 0x01000000 + U stand for U,
// and the keypad has its own symbols for the characters it types.
char32_t KeySymbolCharacter(std::uint32_t symbol)
{
    if ((symbol >= 0x20 && symbol <= 0x7E) || (symbol >= 0xA0 && symbol <= 0xFF))
        return symbol;
    if ((symbol & 0xFF000000u) == 0x01000000u)
        return symbol & 0x00FFFFFFu;
    if (symbol >= 0xFFB0 && symbol <= 0xFFB9)  // KP_0 .. KP_9
        return U'0' + (symbol - 0xFFB0);
    switch (symbol) {
    case 0xFF80: return U' ';  // KP_Space
    case 0xFFAA: return U'*';
    case 0xFFAB: return U'+';
    case 0xFFAC: return U',';  // KP_Separator
    case 0xFFAD: return U'-';
    case 0xFFAE: return U'.';
    case 0xFFAF: return U'/';
    case 0xFFBD: return U'=';
    default: return 0;
    }
}

}  // namespace

char32_t TypedCharacter(const wxKeyEvent& event)
{
    // On GTK the raw code is the key symbol with Shift and the layout applied ("+" for Shift+=
    // on a US keyboard, KP_Add for the keypad key), while the Unicode key of a key-down event is
    // the unshifted key. An event made up in code has no raw code; it means its Unicode key.
    if (const std::uint32_t raw = event.GetRawKeyCode(); raw != 0)
        return KeySymbolCharacter(raw);
    const wxChar unicode = event.GetUnicodeKey();
    return unicode == WXK_NONE ? 0 : static_cast<char32_t>(unicode);
}

int FindAcceleratorCommand(const wxKeyEvent& event)
{
    const int modifiers = event.GetModifiers();
    const bool typing = (modifiers & (wxMOD_CONTROL | wxMOD_ALT | wxMOD_META)) == 0;
    const char32_t typed = typing ? TypedCharacter(event) : 0;
    for (const res::AccelEntry& entry : res::MainAccelerators()) {
        if (entry.kind == res::AccelKind::Character) {
            if (typed != 0 && typed == static_cast<unsigned char>(entry.character))
                return entry.command;
        } else if (modifiers == (entry.control ? wxMOD_CONTROL : wxMOD_NONE) &&
                   KeyMatches(entry.key, event.GetKeyCode())) {
            return entry.command;
        }
    }
    return 0;
}

}  // namespace tavolen::ui
