// The floor that the diary's start is measured against: a bare Qt Widgets
// window holding one text edit with a line of Japanese, nothing else.
#include <QApplication>
#include <QTextEdit>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("今日は朝から雨。駅まで歩く途中、紫陽花が青く色づいていた。"));
    edit.resize(640, 480);
    edit.show();
    return QApplication::exec();
}
