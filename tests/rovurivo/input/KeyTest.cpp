// Key bindings, raw key state, typed text and key names.
#include <algorithm>
#include <string>
#include <vector>

#include "InputTestSupport.hpp"
#include "rovurivo/input/Key.hpp"

namespace rovurivo::input {
namespace {

using testing::InputTest;
using testing::takeQueue;

// Feeds key events straight into Key's static handlers and checks what they leave behind: the
// queue of press and release entries, the state queries and the typed text. Input::define fills
// Key::_keyMap, whose list of names for a key decides what an event of that key queues. All this
// state is static, so the fixture resets Input around each test, and takeQueue empties the queue,
// so each expectation sees just the entries since the last one.
class KeyTest : public InputTest {};

TEST_F(KeyTest, RedefiningMovesTheNameToTheNewKeys) {
    Input::define("jump", {Key::SPACE});
    Input::define("jump", {Key::ENTER});
    EXPECT_TRUE(Key::_keyMap[Key::SPACE].empty());
    // The old key has to go silent in the queue as well as in check. Entries are queued by the
    // event itself, so no Input::update is needed before reading them.
    Key::onKeyDown(Key::SPACE, false);
    EXPECT_TRUE(takeQueue().empty());
    EXPECT_FALSE(Input::check("jump"));
    Key::onKeyDown(Key::ENTER, false);
    EXPECT_EQ(takeQueue(), (std::vector<std::string>{"press", "jump"}));
    EXPECT_TRUE(Input::check("jump"));
}

TEST_F(KeyTest, TwoNamesOnOneKeyQueueInBindingOrder) {
    Input::define("jump", {Key::SPACE});
    Input::define("confirm", {Key::ENTER, Key::SPACE});
    Key::onKeyDown(Key::SPACE, false);
    Key::onKeyUp(Key::SPACE);
    EXPECT_EQ(takeQueue(), (std::vector<std::string>{"press", "jump", "press", "confirm",
                                                     "release", "jump", "release", "confirm"}));
    // Redefining jump binds it anew, after confirm; a key given twice holds the name once.
    Input::define("jump", {Key::SPACE, Key::SPACE});
    // Redefining first takes jump off SPACE, leaving confirm alone, then appends it once although
    // SPACE is listed twice. A double entry would queue two presses per key-down.
    EXPECT_EQ(Key::_keyMap[Key::SPACE], (std::vector<std::string>{"confirm", "jump"}));
    Key::onKeyDown(Key::SPACE, false);
    EXPECT_EQ(takeQueue(), (std::vector<std::string>{"press", "confirm", "press", "jump"}));
}

TEST_F(KeyTest, AnyKeyAndRawQueries) {
    EXPECT_FALSE(Key::check(Key::ANY));
    EXPECT_FALSE(Key::pressed(Key::ANY));
    EXPECT_FALSE(Key::released(Key::ANY));
    Input::define("any", {Key::ANY});

    // Down, up and down again between two steps: all three true, the code twice in _press.
    Key::onKeyDown(Key::A, false);
    Key::onKeyUp(Key::A);
    // This down counts as a new press, not a repeat, because the key-up before it ended the hold.
    Key::onKeyDown(Key::A, false);
    EXPECT_TRUE(Key::check(Key::A) && Key::pressed(Key::A) && Key::released(Key::A));
    EXPECT_EQ(std::count(Key::_press.begin(), Key::_press.end(), Key::A), 2);
    EXPECT_TRUE(Input::check("any") && Input::pressed("any") && Input::released("any"));

    // A key-up of a key that is not held changes nothing and queues nothing.
    takeQueue();
    Key::onKeyUp(Key::Z);
    EXPECT_FALSE(Key::released(Key::Z));
    EXPECT_TRUE(takeQueue().empty());
    // The count of held keys went 1, 0, 1 with the events of A. The stray key-up of Z must not
    // lower it, or A would no longer be counted while still held.
    EXPECT_EQ(Key::_keyNum, 1);

    // After postUpdate the lists keep their length and hold only -1.
    Input::postUpdate();
    EXPECT_EQ(Key::_press, (std::vector<int>{-1, -1}));
    EXPECT_EQ(Key::_release, (std::vector<int>{-1}));
    // A list that is not empty is therefore no proof of a press: ANY has to disregard the -1
    // entries.
    EXPECT_FALSE(Key::pressed(Key::ANY));
    EXPECT_TRUE(Key::check(Key::ANY));
    EXPECT_TRUE(Key::check(Key::A));
}

TEST_F(KeyTest, TypedText) {
    struct Case {
        const char* what;
        std::vector<int> keys;  // key-downs in order, each followed by its key-up
        bool shift;
        bool capsHeld;
        std::string expected;
    };
    // Shift and caps lock cancel each other out for letters, while shift leaves a digit as it is.
    // Backspace on empty text is harmless.
    const std::vector<Case> cases = {
        {"plain letters", {Key::H, Key::I}, false, false, "hi"},
        {"shift", {Key::A}, true, false, "A"},
        {"caps held", {Key::A}, false, true, "A"},
        {"shift and caps", {Key::A}, true, true, "a"},
        {"shift digit", {Key::DIGIT_1}, true, false, "1"},
        {"space", {Key::A, Key::SPACE, Key::B}, false, false, "a b"},
        {"not typed", {Key::NUMPAD_1, Key::TILDE, Key::ENTER}, false, false, ""},
        {"backspace", {Key::A, Key::B, Key::BACKSPACE}, false, false, "a"},
        {"backspace on empty", {Key::BACKSPACE, Key::BACKSPACE}, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Text piles up across events and caps lock stays down after its case, so without a reset
        // each case would inherit from the one before.
        Input::reset();
        // No key-up follows, which keeps caps lock held for all the keys of the case. Shift, in
        // contrast, travels as an argument of each event.
        if (c.capsHeld) Key::onKeyDown(Key::CAPS_LOCK, false);
        for (int k : c.keys) {
            Key::onKeyDown(k, c.shift);
            Key::onKeyUp(k);
        }
        EXPECT_EQ(Key::keyString, c.expected);
    }
}

TEST_F(KeyTest, RepeatsTypeButDoNotPress) {
    Input::define("a", {Key::A});
    Key::onKeyDown(Key::A, false);
    Key::onKeyDown(Key::A, false);
    Key::onKeyDown(Key::BACKSPACE, false);
    Key::onKeyDown(Key::BACKSPACE, false);
    Key::onKeyDown(Key::BACKSPACE, false);
    // Three backspaces outnumber the two letter events, so the last one meets text that is already
    // empty.
    EXPECT_EQ(Key::keyString, "");
    EXPECT_EQ(Key::lastKey, Key::BACKSPACE);
    // Only the first down of A queues an entry, as no key-up came in between; BACKSPACE has no
    // name bound to it.
    EXPECT_EQ(takeQueue(), (std::vector<std::string>{"press", "a"}));
}

TEST_F(KeyTest, KeyStringKeepsTheLast101Characters) {
    std::string typed;
    for (int i = 0; i < 102; ++i) {
        // Relies on the letter codes being consecutive from Key::A, so that code and expected
        // character advance together.
        const int code = Key::A + i % 26;
        Key::onKeyDown(code, false);
        Key::onKeyUp(code);
        typed += static_cast<char>('a' + i % 26);
    }
    // The 102nd character pushes out the oldest: the leading a is gone and the text starts with b.
    EXPECT_EQ(Key::keyString, typed.substr(1));
    EXPECT_EQ(Key::keyString.size(), 101u);
}

TEST_F(KeyTest, NameOfKey) {
    // 0x110000 is one past the last Unicode code point, so like a negative code it has no
    // character and gives an empty name.
    const std::vector<std::pair<int, std::string>> cases = {
        {Key::LEFT_SQUARE_BRACKET, "{"}, {Key::TILDE, "~"},     {Key::F12, "F12"},
        {Key::F1, "F1"},                 {Key::NUMPAD_5, "NUMPAD 5"},
        {Key::DIGIT_7, "7"},             {Key::ANY, ""},        {Key::Q, "Q"},
        {Key::PAGE_UP, "PAGE UP"},       {Key::CAPS_LOCK, "CAPS LOCK"},
        {Key::NUMPAD_SUBTRACT, "NUMPAD SUBTRACT"},
        {Key::COMMAND, std::string(1, '\x0f')},
        {233, "\xc3\xa9"},  // beyond ASCII the character is UTF-8 encoded
        {-7, ""},           {0x110000, ""},
    };
    for (const auto& [code, name] : cases) {
        EXPECT_EQ(Key::nameOfKey(code), name) << "code " << code;
    }
}

TEST_F(KeyTest, CallerListChangesDoNotReachTheBinding) {
    std::vector<int> keys = {Key::SPACE};
    Input::define("jump", keys);
    // The binding must hold its own copy of the list: ENTER, added here, may neither become bound
    // nor upset the unbinding that the next define does.
    keys.push_back(Key::ENTER);
    Input::define("jump", {Key::X});
    // The first binding is fully undone even though the caller's list changed.
    EXPECT_TRUE(Key::_keyMap[Key::SPACE].empty());
    // Uses count because operator[] would itself insert an entry for ENTER.
    EXPECT_EQ(Key::_keyMap.count(Key::ENTER), 0u);
}

}  // namespace
}  // namespace rovurivo::input
