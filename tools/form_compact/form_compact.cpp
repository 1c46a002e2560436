// form_compact TEXT COMPACT
//
// The build step that makes a form resource's compact form from its
// (expanded) text: the program reads the compact form at start-up, the
// text stays the source. The text is read with the program's own parser,
// and the compact form is read back before it is written, so what the
// program gets is what the text says. A text that does not parse is
// written out as it is (with the parser's error as a warning), and the
// program reads it as text and refuses it as it starts.
#include "CompactForm.h"
#include "Exception.h"
#include "FormTree.h"

#include <QFile>
#include <QSaveFile>
#include <cstdio>

namespace {

bool SameTree(const FormObject& a, const FormObject& b)
{
    if (a.name != b.name || a.className != b.className || a.line != b.line
        || a.properties.size() != b.properties.size() || a.children.size() != b.children.size())
        return false;
    for (qsizetype i = 0; i < a.properties.size(); ++i) {
        const FormValue& x = a.properties[i].value;
        const FormValue& y = b.properties[i].value;
        if (a.properties[i].name != b.properties[i].name || x.kind != y.kind || x.line != y.line
            || x.integer != y.integer || x.text != y.text || x.items != y.items
            || x.bytes != y.bytes)
            return false;
    }
    for (qsizetype i = 0; i < a.children.size(); ++i)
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
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "form_compact: cannot read %s\n", argv[1]);
        return 1;
    }
    const QByteArray text = in.readAll();
    QByteArray output;
    try {
        const FormObject root = ParseFormResource(text);
        output = WriteCompactForm(root);
        if (!SameTree(root, ReadCompactForm(output))) {
            std::fprintf(stderr, "form_compact: %s: the compact form reads back differently\n",
                         argv[1]);
            return 1;
        }
    } catch (const Exception& error) {
        // The program reads a text it is given as a text, and reports what
        // is wrong with it as it starts, as it always has.
        std::fprintf(stderr, "form_compact: %s: %s; embedded as text\n", argv[1],
                     qPrintable(error.Message));
        output = text;
    }
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(output) != output.size() || !out.commit()) {
        std::fprintf(stderr, "form_compact: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
