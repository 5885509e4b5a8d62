#include "app_test_support.h"

#include <QAbstractButton>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>

#include "app_start.h"

namespace qingwu::test {
namespace {

// Another dialog than the one expected: close it so the test fails on its
// checks instead of waiting for ever.
void closeUnexpected(QWidget* modal) {
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
}

}  // namespace

void whenModalOpens(std::function<void(QWidget*)> answer, std::function<bool(QWidget*)> wanted) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, answer, wanted] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool found = modal && wanted(modal);
        if (!found && ++*tries < 1000) return;
        timer->stop();
        timer->deleteLater();
        if (found) {
            answer(modal);
        } else if (modal) {
            closeUnexpected(modal);
        }
    });
    timer->start();
}

void answerMessageBox(int button, SeenMessage* seen) {
    whenModalOpens(
        [button, seen](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (seen) {
                *seen = {box->text(), box->windowTitle(), box->icon(), static_cast<int>(box->standardButtons()), true};
            }
            box->button(static_cast<QMessageBox::StandardButton>(button))->click();
        },
        [](QWidget* modal) { return qobject_cast<QMessageBox*>(modal) != nullptr; });
}

void answerInputBox(const std::optional<QString>& name, SeenInput* seen) {
    whenModalOpens(
        [name, seen](QWidget* modal) {
            auto* dialog = qobject_cast<QInputDialog*>(modal);
            if (seen) *seen = {dialog->labelText(), dialog->windowTitle(), dialog->textValue(), true};
            if (name) {
                dialog->setTextValue(*name);
                dialog->accept();
            } else {
                dialog->reject();
            }
        },
        [](QWidget* modal) { return qobject_cast<QInputDialog*>(modal) != nullptr; });
}

int runTests(QObject* test, int argc, char** argv) {
    app::prepareProcess();
    QApplication application(argc, argv);
    return QTest::qExec(test, argc, argv);
}

}  // namespace qingwu::test
