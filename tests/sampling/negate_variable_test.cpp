// The parity formula: the running variable negated wherever it stands alone.

#include <gtest/gtest.h>

#include "model/graph.h"

TEST(NegateVariable, ByFormAndNeighbours) {
    struct Case {
        int32_t coordType, funForm;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {1, 2, "x^2+x", "(-x)^2+(-x)"},
        {1, 2, "x", "-x"},
        {1, 2, "2*x+exp(x)", "2*(-x)+exp((-x))"},
        {1, 2, "2*x", "2*(-x)"},
        {1, 2, "X+1", "X+1"},  // the variable is lower case
        {1, 2, "max", "max"},  // letters on both sides
        {1, 2, "xy", "xy"},    // a letter on one side is enough
        {1, 2, "", ""},
        {1, 2, "5", "5"},
        {1, 2, "u", "u"},
        {1, 2, "sin(a)", "sin(a)"},
        {2, 2, "sin(a)", "sin((-a))"},
        {2, 2, "a", "-a"},
        {1, 3, "u*cos(u)", "(-u)*cos((-u))"},
        {2, 3, "2u", "2(-u)"},
        {1, 1, "x", ""},
        {1, 4, "x", ""},
        {3, 2, "x", ""},
        {5, 3, "u", ""},
        {1, 2, "x²+x", "(-x)²+(-x)"},  // a character outside a-z, A-Z does not protect it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.coordType) + "/" +
                     std::to_string(c.funForm));
        Graph g;
        g.CoordType = c.coordType;
        g.FunForm = c.funForm;
        EXPECT_EQ(g.NegateVariable(c.text), c.expected);
    }
}

TEST(NegateVariable, IsAsciiLetter) {
    for (const char* letter : {"a", "z", "A", "Z", "m"}) EXPECT_TRUE(Graph::IsAsciiLetter(letter)) << letter;
    for (const char* other : {"", "ab", "1", "_", "(", "é", "[", "`", "{", "@"})
        EXPECT_FALSE(Graph::IsAsciiLetter(other)) << other;
}
