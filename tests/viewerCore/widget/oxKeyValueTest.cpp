/*
 * Checks keyValue(), which turns a Qt key event into the key number a scene graph event carries,
 * against a table of cases. The table falls into two groups. Keys that produce a character are
 * expected as the code of their text, with letters in lower case, while control, navigation,
 * modifier and function keys are expected as codes from 0xFF08 to 0xFFFF, whatever text they
 * bring. One loop builds an event per row and compares the result, so a new key needs just a new
 * row.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QString>

#include "viewerCore/widget/oxSGWidgetQt.h"

namespace {

// The key, modifiers and text are given separately because Qt delivers them separately, and the
// expected value may depend on more than one of them.
struct KeyCase {
  char const* name;
  int qtKey;
  Qt::KeyboardModifiers modifiers;
  // UTF-8, decoded with QString::fromUtf8 before it reaches the event.
  char const* text;
  // Signed, since text above 0x7F comes out negative: "\xc3\xa4" decodes to U+00E4, whose Latin-1
  // byte 0xE4 read as a signed char is -28.
  int posted;
};

TEST(KeyValue, MapsQtKeysToSceneGraphKeyCodes) {
  // Some rows guard a choice between key and text. Escape has the text 0x1B but must give 0xFF1B,
  // and Backtab has the same text as Tab yet gives 0x09 instead of 0xFF09. Function keys run on
  // without gaps: F1 is 0xFFBE, so F12 is 0xFFBE + 11 = 0xFFC9 and F35 is 0xFFBE + 34 = 0xFFE0.
  KeyCase const cases[] = {
      {"space", Qt::Key_Space, Qt::NoModifier, " ", 0x20},
      {"plus", Qt::Key_Plus, Qt::NoModifier, "+", 0x2B},
      {"minus", Qt::Key_Minus, Qt::NoModifier, "-", 0x2D},
      {"digit 0", Qt::Key_0, Qt::NoModifier, "0", 0x30},
      {"digit 9", Qt::Key_9, Qt::NoModifier, "9", 0x39},
      {"equals", Qt::Key_Equal, Qt::NoModifier, "=", 0x3D},
      {"underscore", Qt::Key_Underscore, Qt::ShiftModifier, "_", 0x5F},
      {"A", Qt::Key_A, Qt::NoModifier, "a", 0x61},
      {"Shift+A", Qt::Key_A, Qt::ShiftModifier, "A", 0x61},
      {"Z", Qt::Key_Z, Qt::NoModifier, "z", 0x7A},
      {"Shift+1 on a US layout", Qt::Key_Exclam, Qt::ShiftModifier, "!", 0x21},
      {"a key without text", Qt::Key_VolumeUp, Qt::NoModifier, "", 0},
      {"Latin-1 text", Qt::Key_Adiaeresis, Qt::NoModifier, "\xc3\xa4", int(static_cast<signed char>(0xE4))},
      {"Backtab", Qt::Key_Backtab, Qt::ShiftModifier, "\t", 0x09},
      {"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", 0xFF1B},
      {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t", 0xFF09},
      {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "", 0xFF08},
      {"Return", Qt::Key_Return, Qt::NoModifier, "\r", 0xFF0D},
      {"Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", 0xFF8D},
      {"Insert", Qt::Key_Insert, Qt::NoModifier, "", 0xFF63},
      {"Delete", Qt::Key_Delete, Qt::NoModifier, "", 0xFFFF},
      {"Pause", Qt::Key_Pause, Qt::NoModifier, "", 0xFF13},
      {"Print", Qt::Key_Print, Qt::NoModifier, "", 0xFF61},
      {"SysReq", Qt::Key_SysReq, Qt::NoModifier, "", 0xFF15},
      {"Clear", Qt::Key_Clear, Qt::NoModifier, "", 0xFF0B},
      {"Home", Qt::Key_Home, Qt::NoModifier, "", 0xFF50},
      {"End", Qt::Key_End, Qt::NoModifier, "", 0xFF57},
      {"Left", Qt::Key_Left, Qt::NoModifier, "", 0xFF51},
      {"Up", Qt::Key_Up, Qt::NoModifier, "", 0xFF52},
      {"Right", Qt::Key_Right, Qt::NoModifier, "", 0xFF53},
      {"Down", Qt::Key_Down, Qt::NoModifier, "", 0xFF54},
      {"PageUp", Qt::Key_PageUp, Qt::NoModifier, "", 0xFF55},
      {"PageDown", Qt::Key_PageDown, Qt::NoModifier, "", 0xFF56},
      {"Shift", Qt::Key_Shift, Qt::ShiftModifier, "", 0xFFE1},
      {"Control", Qt::Key_Control, Qt::ControlModifier, "", 0xFFE3},
      {"Meta", Qt::Key_Meta, Qt::MetaModifier, "", 0xFFE7},
      {"Alt", Qt::Key_Alt, Qt::AltModifier, "", 0xFFE9},
      {"CapsLock", Qt::Key_CapsLock, Qt::NoModifier, "", 0xFFE5},
      {"NumLock", Qt::Key_NumLock, Qt::NoModifier, "", 0xFF7F},
      {"ScrollLock", Qt::Key_ScrollLock, Qt::NoModifier, "", 0xFF14},
      {"F1", Qt::Key_F1, Qt::NoModifier, "", 0xFFBE},
      {"F12", Qt::Key_F12, Qt::NoModifier, "", 0xFFC9},
      {"F35", Qt::Key_F35, Qt::NoModifier, "", 0xFFE0},
      {"Super_L", Qt::Key_Super_L, Qt::NoModifier, "", 0xFFEB},
      {"Super_R", Qt::Key_Super_R, Qt::NoModifier, "", 0xFFEC},
      {"Menu", Qt::Key_Menu, Qt::NoModifier, "", 0xFF67},
      {"Hyper_L", Qt::Key_Hyper_L, Qt::NoModifier, "", 0xFFED},
      {"Hyper_R", Qt::Key_Hyper_R, Qt::NoModifier, "", 0xFFEE},
      {"Help", Qt::Key_Help, Qt::NoModifier, "", 0xFF6A},
      {"Mode_switch", Qt::Key_Mode_switch, Qt::NoModifier, "", 0xFF7E},
      {"Select", Qt::Key_Select, Qt::NoModifier, "", 0xFF60},
      {"Cancel", Qt::Key_Cancel, Qt::NoModifier, "", 0xFF69},
      {"Execute", Qt::Key_Execute, Qt::NoModifier, "", 0xFF62},
  };
  for (KeyCase const& c : cases) {
    SCOPED_TRACE(c.name);
    // The event is passed straight to the function and never sent, so no widget or event loop is
    // needed.
    QKeyEvent const event(QEvent::KeyPress, c.qtKey, c.modifiers, QString::fromUtf8(c.text));
    EXPECT_EQ(keyValue(&event), c.posted);
  }
}

}  // namespace
