// The same dialog written straight on Qt Widgets, without the form library: the floor of what the
// toolkit needs for this window with its Japanese font.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  QWidget Window;
  Window.setWindowTitle(QString::fromUtf8("システム時刻設定"));
  Window.setFixedSize(326, 236);
  QFont Font(QStringLiteral("IPAGothic"));
  Font.setPixelSize(21);
  Window.setFont(Font);
  auto* Banner = new QLabel(QString::fromUtf8("管理者として実行してください"), &Window);
  Banner->hide();
  (new QLabel(&Window))->move(13, 171);
  (new QLabel(&Window))->move(13, 202);
  auto* Frame = new QGroupBox(QString::fromUtf8(" 現在時刻へ加算(－指定可) "), &Window);
  Frame->setGeometry(12, 40, 302, 124);
  (new QLabel(QString::fromUtf8("ミリ秒"), Frame))->move(57, 78);
  (new QLineEdit(QStringLiteral("000"), Frame))->setGeometry(129, 75, 57, 29);
  (new QLabel(QString::fromUtf8("　　秒"), Frame))->move(57, 38);
  (new QLineEdit(QStringLiteral("00"), Frame))->setGeometry(129, 35, 57, 29);
  (new QPushButton(QString::fromUtf8("設定"), Frame))->setGeometry(216, 89, 75, 25);
  Window.show();
  return App.exec();
}
