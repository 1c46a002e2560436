// The Windows build's libjpeg-turbo, linked statically into a Windows
// program, decodes the greeting picture under Wine to the very pixels the
// Linux system's libjpeg-turbo of the same version gives.
#include "file_bytes.h"
#include "jpeg_fingerprint.h"
#include "wine_run.h"

#include <gtest/gtest.h>

TEST(WineJpeg, DecodesThePictureAsTheLinuxLibrary)
{
    const Bytes picture = readFileBytes(VELMARIN_ASSETS "/pictures/greeting.jpg");
    const std::string expected = ToText(FingerprintOf(picture.data(), picture.size()));

    const WineConsoleResult result = RunWineToEnd(WinePrefix(), {VELMARIN_JPEG_CHECK}, std::chrono::seconds(30));
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    // The console's text mode ends the line with CR LF.
    EXPECT_EQ(result.output, expected + "\r\n") << result.errors;
}
