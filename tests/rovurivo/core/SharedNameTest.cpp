// SharedName: one kept copy per distinct text, read back through its number.
#include "rovurivo/SharedName.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using rovurivo::SharedName;

TEST(SharedName, KeepsOneCopyPerTextAndReadsEveryOneBack) {
    const SharedName none;
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.str(), "");
    EXPECT_EQ(none, SharedName(""));

    // The text outlives the string it was made from, and equal texts give equal names.
    SharedName a;
    {
        std::string source = "test.sharedName.kind";
        a = source;
        source.assign("changed");
    }
    EXPECT_EQ(a.str(), "test.sharedName.kind");
    EXPECT_EQ(a, SharedName("test.sharedName.kind"));
    EXPECT_FALSE(a == SharedName("test.sharedName.other"));
    EXPECT_EQ(a.size(), 20u);
    EXPECT_EQ("[" + a + "]", "[test.sharedName.kind]");

    // Enough texts to fill many of the blocks they are kept in: each reads back as itself, and
    // keeping a text again gives the same name.
    std::vector<SharedName> names;
    for (int i = 0; i < 5000; ++i) names.emplace_back("test.sharedName." + std::to_string(i));
    for (int i = 0; i < 5000; ++i) {
        const std::string text = "test.sharedName." + std::to_string(i);
        ASSERT_EQ(names[i].str(), text);
        ASSERT_EQ(names[i], SharedName(text));
        ASSERT_FALSE(names[i] == a);
    }
    EXPECT_FALSE(names[0] == names[4999]);
}
