#include "ExceptionHandler.h"

#include "ApplicationTitle.h"
#include "ErrorBox.h"
#include "IntConvert.h"

#include <QApplication>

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
    const QByteArray path = QCoreApplication::applicationFilePath().toUtf8();
    return QString::fromStdString(core::ApplicationTitle({path.constData(), static_cast<std::size_t>(path.size())}));
}

} // namespace

void HandleException(std::exception_ptr error)
{
    QString message = MessageOf(error);
    // The message gets a full stop, unless it ends with one already.
    if (!message.endsWith(u'.'))
        message += u'.';
#ifdef Q_OS_WASM
    // A web page cannot wait inside an event handler: the box opens, modal to
    // the window, and the handler returns; the box goes when it is closed.
    auto* box = new ErrorBox(Title(), message, QApplication::activeWindow());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
#else
    ErrorBox box(Title(), message, QApplication::activeWindow());
    box.exec();
#endif
}
