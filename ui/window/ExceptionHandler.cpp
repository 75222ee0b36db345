#include "ExceptionHandler.h"

#include "ApplicationTitle.h"
#include "ErrorBox.h"
#include "IntConvert.h"

#include <QApplication>
#ifdef Q_OS_WASM
#include <QTimer>
#endif

namespace {

QString MessageOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const core::Exception& e) {
        return QString::fromStdString(e.Message());
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

QString Title()
{
    QString file = QCoreApplication::applicationFilePath();
    // A program that is no file (a web page's) has only the name it was
    // started by.
    if (file.isEmpty())
        file = QCoreApplication::arguments().value(0);
    const QByteArray path = file.toUtf8();
    return QString::fromStdString(core::ApplicationTitle({path.constData(), static_cast<std::size_t>(path.size())}));
}

} // namespace

void HandleException(std::exception_ptr error)
{
    const QString message = QString::fromStdString(core::WithFullStop(MessageOf(error).toStdString()));
    QWidget* window = QApplication::activeWindow();
#ifdef Q_OS_WASM
    // A web page cannot wait inside an event handler: the box opens, modal,
    // and the handler returns; the box goes when it is closed. (Modal to the
    // application: Qt 6.4's page compositor recurses without end between a
    // window-modal box and the window beneath it.) The page's window system
    // hands the keyboard neither to a new window nor back to the one beneath
    // when it closes; asked once the box is on the screen, and once it is
    // gone, it does.
    auto* box = new ErrorBox(Title(), message, window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
    QTimer::singleShot(0, box, [box] { box->activateWindow(); });
    if (window)
        QObject::connect(box, &QDialog::finished, window,
                         [window] { QTimer::singleShot(0, window, [window] { window->activateWindow(); }); });
#else
    ErrorBox box(Title(), message, window);
    box.exec();
#endif
}
