// The bare window with one line of Latin text: what Qt needs before it draws any text at all
// (the font configuration, the font database, the first font and its shaping).
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  QWidget Window;
  Window.setWindowTitle(QStringLiteral("one label"));
  Window.setFixedSize(326, 236);
  (new QLabel(QStringLiteral("2024/12/31 23:59:59:500"), &Window))->move(13, 171);
  Window.show();
  return App.exec();
}
