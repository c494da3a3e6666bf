// vn-bench-bos-pencere: a bare Qt window with the login window's title, the
// baseline of the start benchmark (measured the same way: process start to
// the window found by its title).

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("Program Girişi"));
    w.resize(420, 260);
    w.show();
    return app.exec();
}
