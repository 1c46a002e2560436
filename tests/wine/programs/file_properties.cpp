// What the Details page of Explorer's file properties shows of a program,
// read as Explorer reads it, and what its manifest describes it as:
//   file-properties PROGRAM
// prints, in UTF-8, one "key value" line each:
//   language 0419                 (the version resource's translation)
//   FileDescription <text>        (each string of that translation)
//   ...
//   manifest-description <text>   (the manifest's <description>)
// Exit code 1, with the reason on standard error, when the program has
// no version resource.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), result.data(), size, nullptr, nullptr);
    return result;
}

// The manifest's description, from its RT_MANIFEST resource, as bytes
// (the manifest is UTF-8).
std::string ManifestDescription(const wchar_t* program)
{
    HMODULE module = LoadLibraryExW(program, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module)
        return {};
    std::string description;
    if (HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)))
        if (HGLOBAL loaded = LoadResource(module, found)) {
            const std::string text(static_cast<const char*>(LockResource(loaded)), SizeofResource(module, found));
            const auto begin = text.find("<description>");
            const auto end = text.find("</description>");
            if (begin != std::string::npos && end != std::string::npos && end > begin)
                description = text.substr(begin + 13, end - begin - 13);
        }
    FreeLibrary(module);
    return description;
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: file-properties PROGRAM\n");
        return 2;
    }
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(argv[1], &ignored);
    std::vector<unsigned char> info(size);
    if (!size || !GetFileVersionInfoW(argv[1], 0, size, info.data())) {
        std::fprintf(stderr, "no version resource in %s (error %lu)\n", Utf8(argv[1]).c_str(),
                     static_cast<unsigned long>(GetLastError()));
        return 1;
    }
    struct Translation {
        WORD language, codePage;
    }* translations = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations),
                        &length)
        || length < sizeof(Translation)) {
        std::fprintf(stderr, "no translation in the version resource\n");
        return 1;
    }
    std::printf("language %04X\n", translations->language);
    wchar_t block[64];
    for (const wchar_t* key : {L"CompanyName", L"FileDescription", L"FileVersion", L"LegalCopyright",
                               L"ProductName", L"ProductVersion", L"OriginalFilename"}) {
        std::swprintf(block, 64, L"\\StringFileInfo\\%04x%04x\\%ls", translations->language,
                      translations->codePage, key);
        wchar_t* value = nullptr;
        if (VerQueryValueW(info.data(), block, reinterpret_cast<void**>(&value), &length) && value)
            std::printf("%s %s\n", Utf8(key).c_str(), Utf8(value).c_str());
    }
    std::printf("manifest-description %s\n", ManifestDescription(argv[1]).c_str());
    return 0;
}
