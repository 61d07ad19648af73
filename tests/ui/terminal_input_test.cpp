// Tests of the terminal input parser: key sequences, Alt, the Esc delay,
// split reads, UTF-8 text and SGR mouse reports.
#include "tv/driver/terminal_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lorven::tv {
namespace {

// Drives TerminalInput with byte strings and compares the events that come back. Bytes go in
// through feed(), and time passes only as the milliseconds given to tick(), so delays and repeats
// are tested without sleeping. All() joins the two calls, and Keys() reduces its result to key
// codes. The parser keeps unfinished bytes and mouse state between calls, so each row of kKeyCases
// gets a fresh one, while the mouse scripts need one parser for all their steps.
std::string Printable(std::string_view bytes) {
    std::string out;
    for (char c : bytes) {
        // Where char is signed, to_string would print 0xC3 as -61 without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (u == 0x1B) out += "ESC";
        else if (u < 0x20 || u >= 0x7F) out += "\\x" + std::to_string(u);
        else out += c;
    }
    return out;
}

// Runs out the whole Esc delay after the bytes, so that input still waiting for more, such as a
// lone ESC, is settled too.
std::vector<TEvent> All(TerminalInput& input, std::string_view bytes) {
    std::vector<TEvent> events = input.feed(bytes);
    for (const TEvent& ev : input.tick(TerminalInput::kEscDelayMs)) events.push_back(ev);
    return events;
}

// The key codes BYTES give once the Esc delay has passed.
std::vector<uint16_t> Keys(std::string_view bytes) {
    TerminalInput input;
    std::vector<uint16_t> keys;
    for (const TEvent& ev : All(input, bytes))
        if (ev.what == evKeyDown) keys.push_back(ev.keyDown.keyCode);
    return keys;
}

struct KeyCase {
    std::string_view bytes;
    uint16_t key;
    // Compared exactly: a row without a third value expects no modifier bits, even where the key
    // code itself is a shifted one, as for ESC [25~.
    uint8_t state = 0;
};

// Each row must give exactly one key event, and a row of three or more bytes must also stay silent
// when cut short. The number after the semicolon is one more than the modifier bits: 2 is Shift, 3
// Alt, 5 Ctrl, and 9 counts as Alt too. "\x1b" "1" is written as two literals because a hex escape
// would swallow the digit.
const KeyCase kKeyCases[] = {
    // Plain bytes.
    {"\r", kbEnter},
    {"\t", kbTab},
    {"\x7f", kbBack},
    {"\x08", kbBack},
    {"\x01", kbCtrlA, kbCtrlShift},
    {"\x03", kbCtrlC, kbCtrlShift},
    {"\x1a", kbCtrlZ, kbCtrlShift},
    {" ", kbSpace},
    {"a", 'a'},
    {"~", '~'},
    // Alt: Esc prefix.
    {"\x1bx", kbAltX, kbAltShift},
    {"\x1bX", kbAltX, kbAltShift},
    {"\x1b"
     "1",
     kbAlt1, kbAltShift},
    {"\x1b"
     "0",
     kbAlt0, kbAltShift},
    {"\x1b-", kbAltMinus, kbAltShift},
    {"\x1b ", kbAltSpace, kbAltShift},
    {"\x1bO", kbAltO, kbAltShift},
    {"\x1b\x7f", kbBack, kbAltShift},
    // Cursor and editing keys: CSI, SS3, CSI ~ in their variants.
    {"\x1b[A", kbUp},
    {"\x1bOA", kbUp},
    {"\x1b[B", kbDown},
    {"\x1b[C", kbRight},
    {"\x1b[D", kbLeft},
    {"\x1bOD", kbLeft},
    {"\x1b[H", kbHome},
    {"\x1bOH", kbHome},
    {"\x1b[1~", kbHome},
    {"\x1b[7~", kbHome},
    {"\x1b[F", kbEnd},
    {"\x1b[4~", kbEnd},
    {"\x1b[8~", kbEnd},
    {"\x1b[2~", kbIns},
    {"\x1b[3~", kbDel},
    {"\x1b[5~", kbPgUp},
    {"\x1b[6~", kbPgDn},
    {"\x1b[Z", kbShiftTab},
    {"\x1bOM", kbEnter},
    // Modifiers.
    {"\x1b[1;5C", kbCtrlRight, kbCtrlShift},
    {"\x1b[1;5D", kbCtrlLeft, kbCtrlShift},
    {"\x1b[1;5H", kbCtrlHome, kbCtrlShift},
    {"\x1b[1;5F", kbCtrlEnd, kbCtrlShift},
    {"\x1b[5;5~", kbCtrlPgUp, kbCtrlShift},
    {"\x1b[6;5~", kbCtrlPgDn, kbCtrlShift},
    {"\x1b[2;2~", kbShiftIns, kbShift},
    {"\x1b[3;2~", kbShiftDel, kbShift},
    {"\x1b[2;5~", kbCtrlIns, kbCtrlShift},
    {"\x1b[3;5~", kbCtrlDel, kbCtrlShift},
    {"\x1b[1;2A", kbUp, kbShift},
    {"\x1b[1;3B", kbDown, kbAltShift},
    {"\x1b\x1b[A", kbUp, kbAltShift},
    // F-keys: xterm and tmux SS3 and CSI, old CSI ~, the Linux console.
    {"\x1bOP", kbF1},
    {"\x1bOQ", kbF2},
    {"\x1bOR", kbF3},
    {"\x1bOS", kbF4},
    {"\x1b[11~", kbF1},
    {"\x1b[14~", kbF4},
    {"\x1b[[A", kbF1},
    {"\x1b[[C", kbF3},
    {"\x1b[[E", kbF5},
    {"\x1b[15~", kbF5},
    {"\x1b[17~", kbF6},
    {"\x1b[18~", kbF7},
    {"\x1b[19~", kbF8},
    {"\x1b[20~", kbF9},
    {"\x1b[21~", kbF10},
    {"\x1b[23~", kbF11},
    {"\x1b[24~", kbF12},
    {"\x1b[1;2P", kbShiftF1, kbShift},
    {"\x1b[1;5Q", kbCtrlF2, kbCtrlShift},
    {"\x1b[1;3R", kbAltF3, kbAltShift},
    {"\x1b\x1bOR", kbAltF3, kbAltShift},
    {"\x1bO3R", kbAltF3, kbAltShift},
    {"\x1b[15;2~", kbShiftF5, kbShift},
    {"\x1b[21;5~", kbCtrlF10, kbCtrlShift},
    {"\x1b[19;3~", kbAltF8, kbAltShift},
    {"\x1b[1;9S", kbAltF4, kbAltShift},
    {"\x1b[24;5~", kbF12, kbCtrlShift},
    {"\x1b[25~", kbShiftF3},
    {"\x1b[34~", kbShiftF10},
    // UTF-8 text typed in code page 437.
    {"\xc3\xa9", 0x82},
    {"\xe2\x95\x94", 0xC9},
    {"\xc3\x9f", 0xE1},
};

TEST(TerminalInput, EachSequenceGivesItsKeyCode) {
    for (const KeyCase& c : kKeyCases) {
        TerminalInput input;
        // Feeding alone is not enough for ESC O: it may be the start of ESC O P, so it becomes
        // Alt+O only when the delay runs out.
        const std::vector<TEvent> events = All(input, c.bytes);
        // ASSERT rather than EXPECT, since events[0] must exist for the lines below.
        ASSERT_EQ(events.size(), 1u) << Printable(c.bytes);
        EXPECT_EQ(events[0].what, evKeyDown) << Printable(c.bytes);
        EXPECT_EQ(events[0].keyDown.keyCode, c.key)
            << Printable(c.bytes) << " gave " << std::hex << events[0].keyDown.keyCode;
        EXPECT_EQ(events[0].keyDown.controlKeyState, c.state) << Printable(c.bytes);
    }
}

TEST(TerminalInput, SequenceSplitAtAnyByteGivesTheSameKeyAndNoText) {
    for (const KeyCase& c : kKeyCases) {
        if (c.bytes.size() < 3) continue;  // Esc plus one byte is Alt, whatever the timing
        for (size_t cut = 1; cut < c.bytes.size(); ++cut) {
            TerminalInput input;
            EXPECT_TRUE(input.feed(c.bytes.substr(0, cut)).empty()) << Printable(c.bytes) << " cut at " << cut;
            // Half the delay must not settle the first part. With ESC O A cut after two bytes, the
            // full delay would give Alt+O and leave the A to be typed as text.
            EXPECT_TRUE(input.tick(TerminalInput::kEscDelayMs / 2).empty());
            const std::vector<TEvent> events = input.feed(c.bytes.substr(cut));
            ASSERT_EQ(events.size(), 1u) << Printable(c.bytes) << " cut at " << cut;
            EXPECT_EQ(events[0].keyDown.keyCode, c.key) << Printable(c.bytes) << " cut at " << cut;
        }
    }
}

TEST(TerminalInput, SeveralKeysInOneReadArriveInOrder) {
    // The b directly after ESC [1;3R checks that the final letter ends the sequence and the next
    // byte is text again.
    EXPECT_EQ(Keys("a\x1bOP\x1b[1;3Rb\x1b[A\r"), (std::vector<uint16_t>{'a', kbF1, kbAltF3, 'b', kbUp, kbEnter}));
}

TEST(TerminalInput, LoneEscBecomesEscOnlyAfterTheDelay) {
    TerminalInput input;
    EXPECT_TRUE(input.feed("\x1b").empty());
    EXPECT_EQ(input.nextTimeoutMs(), TerminalInput::kEscDelayMs);
    EXPECT_TRUE(input.tick(TerminalInput::kEscDelayMs - 1).empty());
    // The timeout counts down with tick(): one millisecond short of the delay leaves 1, and -1
    // below means that nothing is pending.
    EXPECT_EQ(input.nextTimeoutMs(), 1);
    const std::vector<TEvent> events = input.tick(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].keyDown.keyCode, kbEsc);
    EXPECT_EQ(input.nextTimeoutMs(), -1);
}

TEST(TerminalInput, EscFollowedByALetterWithinTheDelayIsAltLetter) {
    TerminalInput input;
    EXPECT_TRUE(input.feed("\x1b").empty());
    EXPECT_TRUE(input.tick(TerminalInput::kEscDelayMs / 2).empty());
    // The key must come from feed() itself, with no further tick().
    const std::vector<TEvent> events = input.feed("x");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].keyDown.keyCode, kbAltX);
}

TEST(TerminalInput, TwoEscapesAreTwoEscKeys) {
    EXPECT_EQ(Keys("\x1b\x1b"), (std::vector<uint16_t>{kbEsc, kbEsc}));
    // The second ESC joins the x, yet in kKeyCases ESC ESC [A is a single Alt+Up. The parser
    // therefore cannot settle the first ESC until it sees what follows the second.
    EXPECT_EQ(Keys("\x1b\x1bx"), (std::vector<uint16_t>{kbEsc, kbAltX}));
}

// Only the broken part may vanish: the byte that breaks a sequence still counts, so ESC [12
// followed by 0x01 gives Ctrl+A, and the x after two bytes of a three-byte character is typed.
TEST(TerminalInput, CutOffOrUnknownSequencesAreDroppedNotTyped) {
    const struct {
        std::string_view bytes;
        std::vector<uint16_t> keys;
    } cases[] = {
        {"\x1b[1;", {}},  // timed out half way
        {"\x1b[", {}},
        {"\x1b[99~x", {'x'}},        // unknown code
        {"\x1b[?1;2cx", {'x'}},      // a terminal's report we never asked for
        {"\x1b[12\x01", {kbCtrlA}},  // broken by a control byte
        {"\xe2\x82\xac", {}},        // a character code page 437 lacks
        {"\xe2\x82x", {'x'}},        // broken UTF-8
        {"\xff"
         "a",
         {'a'}},
    };
    for (const auto& c : cases) EXPECT_EQ(Keys(c.bytes), c.keys) << Printable(c.bytes);
}

TEST(TerminalInput, OverlongSequenceIsDroppedWholeWithoutBeingKept) {
    const std::string garbage = "\x1b[" + std::string(1000, '1');
    EXPECT_EQ(Keys(garbage + "~z"), (std::vector<uint16_t>{'z'}));
    TerminalInput input;
    EXPECT_TRUE(input.feed(garbage).empty());
    EXPECT_TRUE(input.feed(std::string(1000, ';')).empty());
    // The sequence has not ended, but no timer runs for it. The parser still has to know that it
    // is skipping, because the ~ fed next must end the sequence and not be typed.
    EXPECT_EQ(input.nextTimeoutMs(), -1) << "nothing is kept";
    const std::vector<TEvent> events = input.feed("~z");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].keyDown.keyCode, 'z');
}

struct MouseCase {
    std::string_view bytes;
    uint16_t what;
    TPoint where;
    uint8_t buttons;
    uint8_t wheel = mwNone;
};

// A failed ASSERT returns only from this helper, so the caller's loop goes on to its next report.
void ExpectMouse(const std::vector<TEvent>& events, const MouseCase& c) {
    ASSERT_EQ(events.size(), 1u) << Printable(c.bytes);
    EXPECT_EQ(events[0].what, c.what) << Printable(c.bytes);
    EXPECT_EQ(events[0].mouse.where, c.where) << Printable(c.bytes);
    EXPECT_EQ(events[0].mouse.buttons, c.buttons) << Printable(c.bytes);
    EXPECT_EQ(events[0].mouse.wheel, c.wheel) << Printable(c.bytes);
}

TEST(TerminalInput, SgrMouseReportsGivePressDragReleaseAndWheel) {
    // Order matters, as drags and releases follow their press. Reports count cells from 1 and
    // events from 0, so 31;11 becomes (30, 10). Adding 32 to the button marks motion, a final m is
    // a release, and 64 and 65 are wheel steps, which arrive as evMouseDown with no button held.
    const MouseCase script[] = {
        {"\x1b[<0;31;11M", evMouseDown, {30, 10}, mbLeftButton},
        {"\x1b[<32;32;11M", evMouseMove, {31, 10}, mbLeftButton},
        {"\x1b[<32;33;12M", evMouseMove, {32, 11}, mbLeftButton},
        {"\x1b[<0;33;12m", evMouseUp, {32, 11}, 0},
        {"\x1b[<2;1;1M", evMouseDown, {0, 0}, mbRightButton},
        {"\x1b[<2;1;1m", evMouseUp, {0, 0}, 0},
        {"\x1b[<1;80;25M", evMouseDown, {79, 24}, mbMiddleButton},
        {"\x1b[<1;80;25m", evMouseUp, {79, 24}, 0},
        {"\x1b[<64;5;6M", evMouseDown, {4, 5}, 0, mwUp},
        {"\x1b[<65;5;6M", evMouseDown, {4, 5}, 0, mwDown},
    };
    TerminalInput input;
    for (const MouseCase& c : script) {
        const std::vector<TEvent> events = input.feed(c.bytes);
        ExpectMouse(events, c);
    }
}

TEST(TerminalInput, OldStyleMouseReportsAreMouseEventsNotText) {
    // Each value is one byte, offset by 32. In the last row 'a' is 97 - 32 = 65, wheel down, and
    // '+' is 43 - 32 = 11, cell 10. '#' gives 3, a release that does not name its button.
    const MouseCase script[] = {
        {"\x1b[M !!", evMouseDown, {0, 0}, mbLeftButton},
        {"\x1b[M@\"!", evMouseMove, {1, 0}, mbLeftButton},
        {"\x1b[M#\"!", evMouseUp, {1, 0}, 0},
        {"\x1b[Ma++", evMouseDown, {10, 10}, 0, mwDown},
    };
    TerminalInput input;
    for (const MouseCase& c : script) {
        // The first read ends after the button byte, so the coordinates come alone in the second
        // and must not be taken for typed characters.
        EXPECT_TRUE(input.feed(c.bytes.substr(0, 4)).empty()) << Printable(c.bytes);
        const std::vector<TEvent> events = input.feed(c.bytes.substr(4));
        ExpectMouse(events, c);
    }
}

TEST(TerminalInput, HeldButtonRepeatsAutoEventsUntilReleased) {
    TerminalInput input;
    input.feed("\x1b[<0;3;4M");
    EXPECT_EQ(input.nextTimeoutMs(), TerminalInput::kAutoDelayMs);
    EXPECT_TRUE(input.tick(TerminalInput::kAutoDelayMs - 1).empty());
    std::vector<TEvent> events = input.tick(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].what, evMouseAuto);
    EXPECT_EQ(events[0].mouse.where, (TPoint{2, 3}));
    // After the first auto event the shorter wait is kAutoRepeatMs, no longer kAutoDelayMs.
    EXPECT_EQ(input.tick(TerminalInput::kAutoRepeatMs).size(), 1u);
    input.feed("\x1b[<0;3;4m");
    EXPECT_EQ(input.nextTimeoutMs(), -1);
    EXPECT_TRUE(input.tick(1000).empty());
}

TEST(TerminalInput, SecondQuickPressOnTheSameCellIsADoubleClick) {
    TerminalInput input;
    auto press = [&input](std::string_view at) {
        const std::vector<TEvent> events = input.feed("\x1b[<0;" + std::string(at) + "M");
        // Releases the button, so that the next call is a new press.
        input.feed("\x1b[<0;" + std::string(at) + "m");
        return events.at(0).mouse.doubleClick;
    };
    EXPECT_FALSE(press("5;5"));
    input.tick(TerminalInput::kDoubleClickMs - 50);
    EXPECT_TRUE(press("5;5"));
    // No time has passed since the double click, so only the used-up pair makes this a single one.
    EXPECT_FALSE(press("5;5")) << "a third click starts a new pair";
    input.tick(TerminalInput::kDoubleClickMs + 1);
    EXPECT_FALSE(press("5;5")) << "too slow";
    // Follows the last press at once, so only the cell differs.
    EXPECT_FALSE(press("6;5")) << "another cell";
}

TEST(TerminalInput, MalformedMouseReportIsIgnored) {
    // The reports have two numbers, four numbers and an empty one. The z shows that each ended at
    // its M.
    EXPECT_EQ(Keys("\x1b[<0;5M\x1b[<0;1;2;3M\x1b[<0;;1Mz"), (std::vector<uint16_t>{'z'}));
}

}  // namespace
}  // namespace lorven::tv
