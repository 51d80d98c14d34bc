// Bitmap text by name: a text made from a script with its options record (the defaults written
// back into it), its layout members written through their setters, the tag operations, the
// code-point string operations, and the refusals that name the class, the member or the option.
#include <gtest/gtest.h>

#include "TextSupport.hpp"
#include "dynamic/Access.hpp"
#include "dynamic/Registry.hpp"
#include "hscript/Interp.hpp"
#include "hscript/Parser.hpp"
#include "rovurivo/EngineSetup.hpp"
#include "support/ErrorOf.hpp"

using namespace texttest;
using dynamic::Dynamic;
using testsupport::errorOf;

namespace {

// Exercises BitmapText through the name-based layer: SetUp registers the engine classes, make()
// constructs by class name, and script() runs source text against the same classes. The
// interpreter is a member, so variables set by one script() call can be read afterwards in the
// same test.
struct ByName : TextFixture {
    void SetUp() override {
        TextFixture::SetUp();
        // The registry is global while SetUp runs before each test, so registration has to
        // tolerate being repeated within one process.
        rovurivo::registerEngineClasses(dynamic::Registry::global());
    }
    // Copies of the returned Dynamic refer to the same record. That is how a test can pass it to
    // make() and then read the written-back defaults from its own handle.
    static Dynamic options(std::initializer_list<std::pair<std::string, Dynamic>> fields) {
        Dynamic r = Dynamic::record();
        for (const auto& [k, v] : fields) dynamic::set(r, k, v);
        return r;
    }
    static Dynamic make(std::initializer_list<Dynamic> args) {
        return dynamic::create("rovurivo.graphics.text.BitmapText", args);
    }
    // Runs a script; its error message, or "" when it runs through.
    std::string script(const std::string& text) {
        // Scripts use the short names, so the classes are bound to them before each run.
        interp.variables->set("BitmapText",
                              Dynamic(dynamic::Registry::global().findClass("rovurivo.graphics.text.BitmapText")));
        interp.variables->set("Utf8String",
                              Dynamic(dynamic::Registry::global().findClass("rovurivo.utils.Utf8String")));
        // Parsing and execution both happen inside errorOf, so a syntax error and a runtime error
        // are reported the same way. "text.hx" is the name that appears in front of the line
        // number in messages.
        return errorOf([&] { interp.execute(hscript::Parser().parse(text, "text.hx")); });
    }
    hscript::Interp interp;
};

TEST_F(ByName, MadeWithItsOptionsWhoseDefaultsAreWrittenBack) {
    const Dynamic o = options({{"font", Dynamic("test.fnt")}});
    const Dynamic t = make({Dynamic("ab cd"), Dynamic(3.5), Dynamic(4), Dynamic(0), Dynamic(0), o});
    // Points at the object behind t, so effects of writes made by name can be checked on the C++
    // members.
    auto text = t.asObject<BitmapText>();
    ASSERT_TRUE(text);
    EXPECT_EQ(dynamic::get(t, "_class").toString(), "rovurivo.graphics.text.BitmapText");
    EXPECT_EQ(dynamic::get(o, "size"), Dynamic(16));
    EXPECT_EQ(dynamic::get(o, "color"), Dynamic(0xFFFFFF));
    EXPECT_EQ(dynamic::get(o, "wordWrap"), Dynamic(false));
    EXPECT_EQ(dynamic::get(o, "font").toString(), "test.fnt");
    EXPECT_EQ(dynamic::get(t, "x").toFloat(), 3.5);
    EXPECT_EQ(dynamic::get(t, "size").toInt(), 16);
    EXPECT_EQ(dynamic::get(t, "displayCharCount").toInt(), -1);
    EXPECT_TRUE(dynamic::get(t, "autoWidth").toBool());
    // Construction leaves the layout pending; it is done when a measurement is first needed.
    EXPECT_TRUE(dynamic::get(t, "_dirty").toBool());
    // Reading a text size lays the text out: five characters of 16 pixels.
    EXPECT_EQ(dynamic::get(t, "textWidth").toInt(), 80);
    EXPECT_FALSE(text->_dirty);
    // The space counts as a character: "ab cd" has five.
    EXPECT_EQ(dynamic::get(t, "charCount").toInt(), 5);

    // A present "size" holding null reads as 0; the text and every layout member go through
    // their setters, which mark the layout dirty only on a change.
    const Dynamic zero = make({Dynamic("x"), Dynamic(), Dynamic(), Dynamic(), Dynamic(),
                               options({{"font", Dynamic("test.fnt")}, {"size", Dynamic()}})});
    EXPECT_EQ(dynamic::get(zero, "size").toInt(), 0);
    // Writes the size the text already has, so the flag must stay clear.
    dynamic::set(t, "size", Dynamic(16));
    EXPECT_FALSE(text->_dirty);
    for (const char* member : {"size", "width", "lineSpacing", "charSpacing", "scale", "scaleX", "scaleY"}) {
        // Lays the text out again to clear the flag, so each member has to set it by its own
        // write.
        text->parseText();
        dynamic::set(t, member, Dynamic(2));
        EXPECT_TRUE(text->_dirty) << member;
    }
    dynamic::set(t, "text", Dynamic("new"));
    EXPECT_EQ(text->get_text(), "new");
    dynamic::set(t, "textWidth", Dynamic(500));
    EXPECT_EQ(text->textWidth, 500);
    // No layout is pending after this call, although the text was changed to "new" above.
    dynamic::call(t, "centerOrigin", {});
    EXPECT_FALSE(text->_dirty);
}

TEST_F(ByName, RefusalsNameTheOperationMemberOrOption) {
    // Returns the message of the refusal, so each case below can compare it as a string.
    const auto fails = [&](std::initializer_list<Dynamic> args) { return errorOf([&] { make(args); }); };
    const Dynamic font = Dynamic("test.fnt");
    // Argument positions in these messages count from 1.
    EXPECT_EQ(fails({Dynamic(5)}), "Argument 1 of new rovurivo.graphics.text.BitmapText: expected String, got Int");
    EXPECT_EQ(fails({Dynamic("a"), Dynamic(), Dynamic(), Dynamic(), Dynamic(), Dynamic(12)}),
              "Argument 6 of new rovurivo.graphics.text.BitmapText: expected a record, got Int");
    // A size of the wrong type is refused, whereas the earlier test shows that a null size is
    // accepted and reads as 0.
    EXPECT_EQ(fails({Dynamic("a"), Dynamic(), Dynamic(), Dynamic(), Dynamic(),
                     options({{"font", font}, {"size", Dynamic("big")}})}),
              "new rovurivo.graphics.text.BitmapText: the option \"size\" expected Float, got String");
    // This message carries the prefix of the font atlas, because the option itself is a valid
    // string and the failure arises while loading it.
    EXPECT_EQ(fails({Dynamic("a"), Dynamic(), Dynamic(), Dynamic(), Dynamic(),
                     options({{"font", Dynamic("font/none.fnt")}})}),
              "BitmapFontAtlas: \"font/none.fnt\" not found!");
    const Dynamic t = make({Dynamic("a"), Dynamic(), Dynamic(), Dynamic(), Dynamic(), options({{"font", font}})});
    // Searches for the member and class names instead of comparing the whole message, so its other
    // wording may change.
    const std::string m = errorOf([&] { dynamic::set(t, "text", Dynamic(3)); });
    EXPECT_NE(m.find("text"), std::string::npos) << m;
    EXPECT_NE(m.find("rovurivo.graphics.text.BitmapText"), std::string::npos) << m;
    EXPECT_NE(errorOf([&] { dynamic::set(t, "size", Dynamic("big")); }).find("size"), std::string::npos);
}

TEST_F(ByName, ScriptsDefineTagsAndWalkCodePoints) {
    // At size 10 the "a" is 10 wide and the tagged "b" at size 20 adds 20, which makes 30. The
    // script assigns seen without var so that it lands in interp.variables, where it is read
    // below.
    EXPECT_EQ(script(R"(
BitmapText.defineFormatTag("hot", {color: 0xFF0000, size: 20});
var t = new BitmapText("a<hot>b</hot>", 0, 0, 0, 0, {font: "test.fnt", size: 10});
seen = {w: t.textWidth, n: Utf8String.get_length("h\xC3\xA9!"), c: Utf8String.charCodeAt("\xC3\xA9", 0),
        s: Utf8String.substr("abc", 1, 5), e: Utf8String.fromCharCode(8364)};
)"),
              "");
    const Dynamic seen = interp.variables->get("seen");
    EXPECT_EQ(dynamic::get(seen, "w").toInt(), 30);  // "b" at size 20 is twice as wide
    // Counts code points, not bytes: the middle character takes two bytes, so four bytes give 3.
    EXPECT_EQ(dynamic::get(seen, "n").toInt(), 3);
    // The bytes C3 A9 decode to (0x03 << 6) | 0x29, which is 0xE9.
    EXPECT_EQ(dynamic::get(seen, "c").toInt(), 0xE9);
    // The requested length of 5 is cut to the two characters left after index 1.
    EXPECT_EQ(dynamic::get(seen, "s").toString(), "bc");
    // 8364 is 0x20AC, which takes three bytes in UTF-8.
    EXPECT_EQ(dynamic::get(seen, "e").toString(), "\xE2\x82\xAC");
    // The two entries match the two options given to the tag, color and size.
    ASSERT_EQ(BitmapText::formatTags().at("hot").size(), 2u);

    // Errors from a script name the script and the line.
    EXPECT_EQ(script("var ok = 1;\nBitmapText.defineFormatTag(\"hot\", {color: 1});"),
              "text.hx:2: Duplicate format tag: <hot> already exists");
    EXPECT_EQ(script("BitmapText.defineFormatTag(\"f\", {font: \"none.fnt\"});"),
              "text.hx:1: BitmapText.defineFormatTag: the option \"font\" names no loaded font \"none.fnt\"");
    EXPECT_EQ(script("var t = new BitmapText(\"<nope>\", 0, 0, 0, 0, {font: \"test.fnt\"});\nt.textWidth;"),
              "text.hx:2: Unrecognized format tag: <nope>");
    EXPECT_EQ(script(R"(
Utf8String.get_length("ab\xC3");)"),
              "text.hx:2: Invalid UTF8");
    // Removing the tag must also drop its closing entry "/hot". The table belongs to the class, so
    // an entry left behind would outlast this test.
    EXPECT_EQ(script("BitmapText.removeTag(\"hot\");"), "");
    EXPECT_FALSE(BitmapText::formatTags().count("hot"));
    EXPECT_FALSE(BitmapText::formatTags().count("/hot"));
}

}  // namespace
