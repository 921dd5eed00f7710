// Every section of the driver's dump is documented: named in the README's list of sections and in
// ARCHITECTURE.md's, which also says which file writes it. A section added without its lines
// fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/CurbsideRun.h"

namespace {

// The text from the first line holding `start` to the first blank line after it.
std::string Paragraph(const std::string& text, const std::string& start) {
    const size_t begin = text.find(start);
    if (begin == std::string::npos) return "";
    const size_t end = text.find("\n\n", begin);
    return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

TEST_F(CurbsideTest, EveryDumpSectionIsDocumented) {
    RunResult run = Run("dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_FALSE(run.dumps.empty());
    const std::filesystem::path source = CURBSIDE_SOURCE_DIR;
    const std::string readme = Paragraph(Read(source / "README.md"), "The dump sections:");
    const std::string architecture = Paragraph(Read(source / "ARCHITECTURE.md"), "**The dump sections**");
    ASSERT_FALSE(readme.empty());
    ASSERT_FALSE(architecture.empty());
    for (const auto& [section, value] : run.LastDump().items()) {
        const std::string quoted = "`" + section + "`";
        EXPECT_NE(readme.find(quoted), std::string::npos) << section << " is not in the README's list of sections";
        EXPECT_NE(architecture.find(quoted), std::string::npos) << section << " is not in ARCHITECTURE.md's list";
    }
}

} // namespace
