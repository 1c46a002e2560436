// extract_bitmaps FORM DIR
// Writes the image-list stream of each component of an expanded form
// resource that has a Bitmap property to DIR/<component>.bin: the streams
// the program really reads, as seeds for image_list_fuzzer.
#include "core/Exception.h"
#include "core/FormTree.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Reads the whole form file as text, parses it, and for each Bitmap property of the root's direct
// children writes that property's binary bytes to DIR/<child name>.bin; the root's own properties
// and deeper descendants are not looked at. A directory that cannot be made is not reported on its
// own: its error code is dropped, and it shows up as a failed write. Exits 2 on a wrong argument
// count, and 1 when the form cannot be opened, a write fails, nothing is written, or the parser or
// AsBinary throws the toolkit's Exception; a failed write returns at once, leaving earlier files
// in place.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: extract_bitmaps FORM DIR\n");
        return 2;
    }
    std::ifstream form(argv[1], std::ios::binary);
    if (!form) {
        std::fprintf(stderr, "extract_bitmaps: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(form)), std::istreambuf_iterator<char>());
    const std::filesystem::path dir(argv[2]);
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    try {
        const FormObject root = ParseFormResource(text);
        int written = 0;
        for (const FormObject& child : root.children) {
            for (const FormProperty& property : child.properties) {
                if (property.name != "Bitmap")
                    continue;
                const std::filesystem::path path = dir / (child.name + ".bin");
                const ByteView stream = property.value.AsBinary(property.name).view;
                std::ofstream out(path, std::ios::binary);
                out.write(reinterpret_cast<const char*>(stream.data()), std::streamsize(stream.size()));
                out.close();
                if (!out) {
                    std::fprintf(stderr, "extract_bitmaps: cannot write %s\n", path.c_str());
                    return 1;
                }
                ++written;
            }
        }
        if (written == 0) {
            std::fprintf(stderr, "extract_bitmaps: %s has no Bitmap property\n", argv[1]);
            return 1;
        }
    } catch (const Exception& error) {
        std::fprintf(stderr, "extract_bitmaps: %s\n", error.Message.c_str());
        return 1;
    }
    return 0;
}
