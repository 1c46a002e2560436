// form_compact TEXT COMPACT
//
// The build step that makes a form resource's compact form from its
// (expanded) text: the program reads the compact form at start-up, the
// text stays the source. The text is read with the program's own parser,
// and the compact form is read back before it is written, so what the
// program gets is what the text says. A text that does not parse stops
// the build with the parser's error, which names the line.
#include "core/CompactForm.h"
#include "core/Exception.h"
#include "core/FormTree.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

bool SameTree(const FormObject& a, const FormObject& b)
{
    if (a.name != b.name || a.className != b.className || a.line != b.line
        || a.properties.size() != b.properties.size() || a.children.size() != b.children.size())
        return false;
    for (std::size_t i = 0; i < a.properties.size(); ++i) {
        const FormValue& x = a.properties[i].value;
        const FormValue& y = b.properties[i].value;
        if (a.properties[i].name != b.properties[i].name || x.kind != y.kind || x.line != y.line
            || x.integer != y.integer || x.text != y.text || x.items != y.items
            || !std::equal(x.bytes.view.begin(), x.bytes.view.end(), y.bytes.view.begin(), y.bytes.view.end()))
            return false;
    }
    for (std::size_t i = 0; i < a.children.size(); ++i)
        if (!SameTree(a.children[i], b.children[i]))
            return false;
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: form_compact TEXT COMPACT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "form_compact: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::uint8_t> output;
    try {
        const FormObject root = ParseFormResource(text);
        output = WriteCompactForm(root);
        if (!SameTree(root, ReadCompactForm(output))) {
            std::fprintf(stderr, "form_compact: %s: the compact form reads back differently\n", argv[1]);
            return 1;
        }
    } catch (const Exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.Message.c_str());
        return 1;
    }
    // Written beside and renamed, so that an interrupted build leaves no
    // half a form for the next one to embed.
    const std::filesystem::path target(argv[2]);
    const std::filesystem::path partial = target.string() + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(output.data()), std::streamsize(output.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "form_compact: cannot write %s\n", argv[2]);
            return 1;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, target, error);
    if (error) {
        std::fprintf(stderr, "form_compact: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
