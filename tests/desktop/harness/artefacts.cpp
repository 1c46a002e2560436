/*
 * Writes screenshots and texts into one folder per running test under VELMARIN_ARTEFACTS_DIR, each
 * file numbered by how many artefacts that test has kept so far in this process. NextArtefact
 * builds every path, and KeepImage, KeepText and KeepScreenshot write through it. A failed write
 * is reported to googletest as a non-fatal failure, so the test goes on.
 */
#include "artefacts.h"
#include "desktop.h"

#include <cstdio>
#include <fstream>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace {

// The next numbered path in the current test's folder; the folder is
// emptied of the last run's files the first time.
std::string NextArtefact(const std::string& label, const std::string& extension)
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string folder = test ? std::string(test->test_suite_name()) + "." + test->name() : "outside-tests";
    // Parameterised test names hold a '/', as in "LayoutAndFontsFollowTheRulePicturesDoNot/Dpi96";
    // replacing it keeps the name a single folder.
    for (char& c : folder)
        if (c == '/')
            c = '_';
    const std::filesystem::path directory = std::filesystem::path(VELMARIN_ARTEFACTS_DIR) / folder;
    // Counts per folder for the whole process. The first artefact of a test removes the folder
    // left by an earlier run, so stale files never mix with new ones.
    static std::map<std::string, int> taken;
    if (taken[folder]++ == 0)
        std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    char number[8];
    // The counter was already incremented, so numbering starts at 1: the first file is "01-label",
    // the second "02-label".
    std::snprintf(number, sizeof number, "%02d-", taken[folder]);
    return (directory / (number + label + extension)).string();
}

} // namespace

void KeepImage(const QImage& image, const std::string& label)
{
    const std::string path = NextArtefact(label, ".png");
    if (!image.save(QString::fromStdString(path), "PNG"))
        ADD_FAILURE() << "cannot save the screenshot " << path;
}

void KeepText(const std::string& text, const std::string& label)
{
    const std::string path = NextArtefact(label, ".txt");
    std::ofstream file(path, std::ios::binary);
    file << text;
    if (!file)
        ADD_FAILURE() << "cannot save " << path;
}

void KeepScreenshot(Desktop& desktop, const std::string& label)
{
    KeepImage(desktop.X().GrabScreen(), label);
}
