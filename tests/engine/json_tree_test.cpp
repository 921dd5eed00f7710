// The flat reader of data files against nlohmann's parser: the same values from every shipped
// file and from texts that exercise the corners of the grammar, and a reason for every text
// nlohmann refuses as well.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/io/JsonText.h"
#include "engine/io/JsonTree.h"

namespace {

using eng::JsonTree;
using eng::JsonValue;
using nlohmann::json;

// Why the two differ, or empty when they hold the same document.
std::string Difference(JsonValue tree, const json& expected, const std::string& at = "the root") {
    // The expected type picks the branch, and a branch asks for the tree's kind before it reads
    // the value, so a value of the wrong kind ends as a message and its accessor is not called.
    // The path grows with the recursion: a wrong third element under "a" reads "the root.a[2]:
    // another integer".
    switch (expected.type()) {
    case json::value_t::null:
        return tree.GetType() == JsonValue::Type::Null ? "" : at + ": not null";
    case json::value_t::boolean:
        return tree.IsBool() && tree.Bool() == expected.get<bool>() ? "" : at + ": another boolean";
    case json::value_t::number_integer:
        return tree.IsInteger() && tree.Integer() == expected.get<int64_t>() ? "" : at + ": another integer";
    case json::value_t::number_unsigned:
        // nlohmann stores an integer written without a minus sign as unsigned, so a plain 5 comes
        // here too. Up to 9223372036854775807 the tree must hold it as an integer;
        // 18446744073709551615 must be no integer and equal the same double.
        if (expected.get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX))
            return tree.IsInteger() && tree.Integer() == expected.get<int64_t>() ? "" : at + ": another integer";
        return !tree.IsInteger() && tree.Number() == expected.get<double>() ? "" : at + ": another large number";
    case json::value_t::number_float:
        // The type has to be Float, not merely an equal number: 1e+2 read as the integer 100 would
        // fail here.
        return tree.GetType() == JsonValue::Type::Float && tree.Number() == expected.get<double>() ? ""
                                                                                                    : at + ": another number";
    case json::value_t::string:
        return tree.IsString() && tree.String() == expected.get<std::string>() ? "" : at + ": another string";
    case json::value_t::array:
        // Equal sizes are settled first, so the index below stays in range on both sides.
        if (!tree.IsArray() || tree.Size() != expected.size()) return at + ": another array";
        for (size_t i = 0; i < expected.size(); ++i)
            if (std::string d = Difference(tree[i], expected[i], at + "[" + std::to_string(i) + "]"); !d.empty()) return d;
        return "";
    case json::value_t::object:
        if (!tree.IsObject()) return at + ": not an object";
        for (const auto& [key, value] : expected.items()) {
            const std::optional<JsonValue> member = tree.Find(key);
            if (!member) return at + ": no member " + key;
            if (std::string d = Difference(*member, value, at + "." + key); !d.empty()) return d;
        }
        // The loop proves that each expected member is present; the count then rules out extra
        // ones. A repeated key fails here as well, since the tree counts both entries and nlohmann
        // keeps one.
        return tree.Size() == expected.size() ? "" : at + ": other members";
    default:
        return at + ": a type data files do not have";
    }
}

// {"m0":0,"m1":0,...} with n members.
std::string ObjectOfMembers(int n) {
    std::string text = "{";
    // The comma goes before each member but the first, so none trails. The numbered names are all
    // different, so no member replaces another in nlohmann's object.
    for (int i = 0; i < n; ++i) text += (i ? ",\"m" : "\"m") + std::to_string(i) + "\":0";
    return text + "}";
}

void ExpectSameAsNlohmann(const std::string& text) {
    // Only the start of the text goes into the trace, because some texts hold thousands of
    // members.
    SCOPED_TRACE(text.substr(0, 80));
    std::string error;
    const std::optional<JsonTree> tree = JsonTree::Read(text, error);
    // The assertion leaves this helper alone, before an empty result is dereferenced; a caller's
    // loop goes on to its next text.
    ASSERT_TRUE(tree) << error;
    EXPECT_EQ(Difference(tree->Root(), json::parse(text)), "");
}

TEST(JsonTreeTest, EveryShippedFileReadsAsNlohmannReadsIt) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(CURBSIDE_ASSETS_DIR)) {
        if (entry.path().extension() != ".json") continue;
        // Binary mode hands both readers the bytes as stored, without line ends being translated
        // on Windows.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        ExpectSameAsNlohmann(text.str());
        ++files;
    }
    // A folder without data files would pass the loop with nothing compared, so a least number is
    // required.
    EXPECT_GE(files, 8);
}

TEST(JsonTreeTest, CornersOfTheGrammarReadAsNlohmannReadsThem) {
    for (const char* text : {
             R"({"a": [1, -2, 0, -0, 3.25, -1.5e3, 2E-2, 1e+2, 9223372036854775807, -9223372036854775808]})",
             "18446744073709551615",  // beyond int64: a number, not an integer
             "123456789012345678901234567890",
             "1e-400",                // too small for double: zero, as strtod reads it
             R"(["", "plain", "\"\\\/\b\f\n\r\t", "\u00e9\u20ac\uD83D\uDE00", "caf\u00C3", "ü€😀"])",
             " \t\r\n{ \"empty\" : { } , \"none\" : [ ] , \"t\" : true , \"f\" : false , \"n\" : null } \n",
             "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
         })
        ExpectSameAsNlohmann(text);
    // 10000 members is the largest object accepted; the refusal test below takes 10001.
    // ParseJsonText has to draw the line at the same place.
    ExpectSameAsNlohmann(ObjectOfMembers(10000));
    std::string error;
    EXPECT_TRUE(eng::ParseJsonText(ObjectOfMembers(10000), error)) << error;
}

TEST(JsonTreeTest, ARepeatedKeyIsKeptAndTheLastCounts) {
    std::string error;
    const std::optional<JsonTree> tree = JsonTree::Read(R"({"x": 1, "y": 0, "x": 2})", error);
    ASSERT_TRUE(tree) << error;
    // Size counts entries, not different names: two of "x" and one of "y".
    EXPECT_EQ(tree->Root().Size(), 3u);
    // The expected value comes from nlohmann, which keeps the later entry, so Find must give 2 and
    // not the 1 it would meet first.
    EXPECT_EQ(tree->Root().Find("x")->Integer(), json::parse(R"({"x": 1, "y": 0, "x": 2})")["x"].get<int64_t>());
    EXPECT_FALSE(tree->Root().Find("z"));
}

TEST(JsonTreeTest, RefusedTextsGiveTheirReasonAndPlace) {
    // The text is a std::string so that cases can be built at run time, such as the 100000
    // brackets that would strain a reader recursing without a limit.
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {"", "expected a value, found the end of the text"},
        {"{\"levels\": [ {\"size\": [4, 5] ", "expected ',' or '}'"},
        {"[1,]", "expected a value"},
        {"{\"a\": 1,}", "expected a member's name in quotes"},
        {"{\"a\" 1}", "expected ':' after a member's name"},
        {"{a: 1}", "expected a member's name in quotes"},
        {"[1] 2", "text after the end of the document"},
        {"01", "text after the end of the document"},
        {"1.", "expected a digit"},
        {".5", "expected a value"},
        {"+1", "expected a value"},
        {"-", "expected a value"},
        {"1e", "expected a digit"},
        {"NaN", "expected a value"},
        {"tru", "expected a value"},
        {"[1e400]", "a number beyond the range of double"},
        {"-1e400", "a number beyond the range of double"},
        {"\"abc", "a string without its closing quote"},
        {"\"a\\x\"", "an unknown escape in a string"},
        {"\"a\\u12G4\"", "expected four hexadecimal digits after \\u"},
        {"\"a\x01\"", "a control character in a string"},
        {"\"caf\xC3\x28\"", "invalid UTF-8 in a string"},
        {"\"\xC0\xAF\"", "invalid UTF-8 in a string"},          // an overlong '/'
        {"\"\xED\xA0\x80\"", "invalid UTF-8 in a string"},      // a surrogate written out
        {"\"\xF4\x90\x80\x80\"", "invalid UTF-8 in a string"},  // beyond U+10FFFF
        {"\"\xE2\x82\"", "invalid UTF-8 in a string"},          // cut short
        {"\"\\uD800\"", "a high surrogate without its low one"},
        {"\"\\uD800\\u0041\"", "a high surrogate without its low one"},
        {"\"\\uDC00\"", "a low surrogate without its high one"},
        {std::string(65, '[') + std::string(65, ']'), "nested deeper than 64 levels"},
        {"{\"deep\":" + std::string(100000, '[') + std::string(100000, ']') + "}", "nested deeper than 64 levels"},
        {ObjectOfMembers(10001), "an object with more than 10000 members"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        std::string error;
        EXPECT_FALSE(JsonTree::Read(c.text, error));
        // The reason is looked for inside the message because the message begins with the place,
        // as the last check of this test shows.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        std::string nlohmannError;
        // ParseJsonText must refuse the same texts, those beyond the depth and member limits
        // included, so that neither way of reading accepts what the other rejects.
        EXPECT_FALSE(eng::ParseJsonText(c.text, nlohmannError)) << "nlohmann refuses it too";
    }
    std::string error;
    EXPECT_FALSE(JsonTree::Read("{\n  \"a\": [1,\n    2,, 3]\n}", error));
    // Lines and columns count from 1. On the third line four spaces, the 2 and its comma fill
    // columns 1 to 6, so the second comma, where a value should begin, is at column 7.
    EXPECT_EQ(error, "at line 3, column 7: expected a value");
}

} // namespace
