// extract_bitmaps FORM DIR
// Writes the image-list stream of each component of an expanded form
// resource that has a Bitmap property to DIR/<component>.bin: the streams
// the program really reads, as seeds for image_list_fuzzer.
#include "Exception.h"
#include "FormTree.h"

#include <QDir>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: extract_bitmaps FORM DIR\n");
        return 2;
    }
    QFile form(QString::fromLocal8Bit(argv[1]));
    if (!form.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "extract_bitmaps: cannot read %s\n", argv[1]);
        return 1;
    }
    const QDir dir(QString::fromLocal8Bit(argv[2]));
    dir.mkpath(QStringLiteral("."));
    try {
        const FormObject root = ParseFormResource(form.readAll());
        int written = 0;
        for (const FormObject& child : root.children) {
            for (const FormProperty& property : child.properties) {
                if (property.name != QLatin1String("Bitmap"))
                    continue;
                QFile out(dir.filePath(child.name + QStringLiteral(".bin")));
                if (!out.open(QIODevice::WriteOnly)
                    || out.write(property.value.AsBinary(property.name)) < 0) {
                    std::fprintf(stderr, "extract_bitmaps: cannot write %s\n",
                                 qPrintable(out.fileName()));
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
        std::fprintf(stderr, "extract_bitmaps: %s\n", qPrintable(error.Message));
        return 1;
    }
    return 0;
}
