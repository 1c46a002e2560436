// The yardstick for start-up and memory: the least a Qt Widgets program
// with one push button does. Its window has the main window's client size
// and its button the main window's place, so both fill the same pixels.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(721, 541);
    QPushButton button(QStringLiteral("Далее..."), &window);
    button.setGeometry(12, 500, 105, 29);
    window.show();
    return application.exec();
}
