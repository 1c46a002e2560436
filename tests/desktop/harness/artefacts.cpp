#include "artefacts.h"
#include "desktop.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

void KeepImage(const QImage& image, const std::string& label)
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string folder = test ? std::string(test->test_suite_name()) + "." + test->name() : "outside-tests";
    for (char& c : folder)
        if (c == '/')
            c = '_';
    const std::filesystem::path directory = std::filesystem::path(VELMARIN_ARTEFACTS_DIR) / folder;
    static std::map<std::string, int> taken;
    if (taken[folder]++ == 0)
        std::filesystem::remove_all(directory); // last run's pictures go
    std::filesystem::create_directories(directory);
    char number[8];
    std::snprintf(number, sizeof number, "%02d-", taken[folder]);
    const std::string path = (directory / (number + label + ".png")).string();
    if (!image.save(QString::fromStdString(path), "PNG"))
        ADD_FAILURE() << "cannot save the screenshot " << path;
}

void KeepScreenshot(Desktop& desktop, const std::string& label)
{
    KeepImage(desktop.X().GrabScreen(), label);
}
