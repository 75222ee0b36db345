/*
 * Turns a caught exception into text and shows it in a modal box over the active window.
 */
#include "ExceptionHandler.h"

#include "ApplicationTitle.h"
#include "ErrorBox.h"
#include "IntConvert.h"

#include <QApplication>

namespace {

QString MessageOf(std::exception_ptr error)
{
    try {
        // Throwing it again brings back the type behind the pointer, which picks the way its text
        // is read.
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
    const QString message = QString::fromStdString(core::WithFullStop(MessageOf(error).toStdString()));
    // Null when no window of the program is active; the box then has no parent.
    QWidget* window = QApplication::activeWindow();
    ErrorBox box(Title(), message, window);
    // Runs its own event loop until the box closes, so the box can live on the stack.
    box.exec();
}
