// Decodes the greeting picture, built into this program as a resource,
// with the Windows build's own libjpeg-turbo, from memory as the program
// decodes its pictures, and prints its fingerprint: "720x540 <hash>".
// Exit code 1, with the reason on standard error, when the resource is
// missing or does not decode.
#include "jpeg_fingerprint.h"

#include <windows.h>

#include <cstdio>
#include <stdexcept>

int wmain()
{
    HRSRC found = FindResourceW(nullptr, L"GREETING", MAKEINTRESOURCEW(10)); // RT_RCDATA
    HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) {
        std::fprintf(stderr, "the resource GREETING is missing\n");
        return 1;
    }
    try {
        const auto fingerprint =
            FingerprintOf(static_cast<const unsigned char*>(data), SizeofResource(nullptr, found));
        std::printf("%s\n", ToText(fingerprint).c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
