// The floor of the toolkit: an empty fixed-size Qt Widgets window of the program's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  QWidget Window;
  Window.setWindowTitle(QStringLiteral("bare"));
  Window.setFixedSize(326, 236);
  Window.show();
  return App.exec();
}
