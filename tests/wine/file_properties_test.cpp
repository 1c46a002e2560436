// The program's file as Explorer's file properties show it under Wine:
// its name, version and copyright in Russian, the language of its
// version resource, and its manifest describing it in the same words.
#include "wine_run.h"

#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

// The Windows path of a file of the build machine: Wine's drive Z: is its
// root.
std::string OnDriveZ(std::string path)
{
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return "Z:" + path;
}

} // namespace

TEST(WineFileProperties, ShowTheProgramsNameVersionAndCopyrightInRussian)
{
    const WineConsoleResult result = RunWineToEnd(
        WinePrefix(), {VELMARIN_FILE_PROPERTIES, OnDriveZ(VELMARIN_WINE_PROGRAM)}, std::chrono::seconds(30));
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    std::map<std::string, std::string> shown;
    std::istringstream lines(result.output);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto space = line.find(' ');
        if (space != std::string::npos)
            shown[line.substr(0, space)] = line.substr(space + 1);
    }
    EXPECT_EQ(shown["language"], "0419") << result.output;
    EXPECT_EQ(shown["ProductName"], "Velmarin");
    EXPECT_EQ(shown["FileDescription"], "Velmarin — карточный фокус с чтением мыслей");
    EXPECT_EQ(shown["FileVersion"], VELMARIN_VERSION);
    EXPECT_EQ(shown["ProductVersion"], VELMARIN_VERSION);
    EXPECT_EQ(shown["CompanyName"], "Разработчики Velmarin");
    EXPECT_EQ(shown["LegalCopyright"].rfind("© ", 0), 0u) << shown["LegalCopyright"];
    EXPECT_NE(shown["LegalCopyright"].find("Разработчики Velmarin. Лицензия GNU GPL"), std::string::npos)
        << shown["LegalCopyright"];
    EXPECT_EQ(shown["OriginalFilename"], "velmarin.exe");
    EXPECT_EQ(shown["manifest-description"], shown["FileDescription"]);
}
