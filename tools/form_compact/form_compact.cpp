// form_compact TEXT COMPACT
//
// The build step that makes a form resource's compact form from its
// (expanded) text: the program reads the compact form at start-up, the
// text stays the source. The text is read with the program's own parser,
// and the compact form is read back before it is written, so what the
// program gets is what the text says. A text that does not parse is
// written out as it is (with the parser's error as a warning), and the
// program reads it as text and refuses it as it starts.
#include "core/CompactForm.h"
#include "core/Exception.h"
#include "core/FormTree.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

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
            || !std::equal(x.bytes.view.begin(), x.bytes.view.end(), y.bytes.view.begin(),
                           y.bytes.view.end()))
            return false;
    }
    for (std::size_t i = 0; i < a.children.size(); ++i)
        if (!SameTree(a.children[i], b.children[i]))
            return false;
    return true;
}

bool ReadWhole(const char* path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Written beside the target and renamed over it, so that an interrupted
// build leaves no half-written compact form behind.
bool WriteWhole(const char* path, const std::vector<std::uint8_t>& bytes)
{
    const std::string partial = std::string(path) + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out.flush())
            return false;
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    return !error;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: form_compact TEXT COMPACT\n");
        return 2;
    }
    const char* const source = argv[1];
    std::string text;
    if (!ReadWhole(argv[1], text)) {
        std::fprintf(stderr, "form_compact: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<std::uint8_t> output;
    try {
        const FormObject root = ParseFormResource(text);
        output = WriteCompactForm(root);
        if (!SameTree(root, ReadCompactForm(output))) {
            std::fprintf(stderr, "form_compact: %s: the compact form reads back differently\n",
                         source);
            return 1;
        }
    } catch (const Exception& error) {
        // The program reads a text it is given as a text, and reports what
        // is wrong with it as it starts, as it always has.
        std::fprintf(stderr, "form_compact: %s: %s; embedded as text\n", source, error.Message.c_str());
        output.assign(text.begin(), text.end());
    }
    if (!WriteWhole(argv[2], output)) {
        std::fprintf(stderr, "form_compact: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
