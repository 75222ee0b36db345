/*
 * Puts a message handler in place for the lifetime of one object and keeps its state at file
 * scope, because Qt's handler is a plain function with no room for data of its own. The
 * constructor fills in the names before installing the handler that reads them. Two objects at
 * once would share and overwrite this state.
 */
#include "DisplayFailure.h"

#include <QtGlobal>
#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
QList<HeldMessage> held;
QString programName;
QString platform; // as named by -platform or QT_QPA_PLATFORM; empty for Qt's default

// "DISPLAY=:1" or "DISPLAY is not set".
QString Describe(const char* variable)
{
    const QByteArray value = qgetenv(variable);
    // An empty value and a missing variable both read as empty bytes; this test tells "DISPLAY="
    // from "DISPLAY is not set".
    if (!qEnvironmentVariableIsSet(variable))
        return QStringLiteral("%1 is not set").arg(QLatin1String(variable));
    return QStringLiteral("%1=%2").arg(QLatin1String(variable), QString::fromLocal8Bit(value));
}

// The variables that name the display the platform tried, with their values.
QString DisplaysTried()
{
    if (platform.startsWith(QLatin1String("xcb")))
        return Describe("DISPLAY");
    if (platform.startsWith(QLatin1String("wayland")))
        return Describe("WAYLAND_DISPLAY");
    if (!platform.isEmpty())
        return QStringLiteral("the platform plugin \"%1\" could not start").arg(platform);
    return Describe("DISPLAY") + QStringLiteral("; ") + Describe("WAYLAND_DISPLAY");
}

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Tested before the category, so that a fatal message of the platform layer is never merely
    // held.
    if (type == QtFatalMsg) {
        const QString line = QStringLiteral("%1: cannot open a display (%2)\n").arg(programName, DisplaysTried());
        std::fputs(line.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        // Ends at once, without destructors or exit handlers, hence the flush above. Returning
        // would let Qt abort.
        std::_Exit(1);
    }
    const bool platformMessage = context.category && std::strncmp(context.category, "qt.qpa", 6) == 0;
    if (platformMessage) {
        // The category is copied, as the context's pointer need not outlive this call.
        held.append({type, QByteArray(context.category), text});
        return;
    }
    previousHandler(type, context, text);
}

} // namespace

DisplayFailure::DisplayFailure(int argc, char** argv)
{
    programName = QString::fromLocal8Bit(argc > 0 ? argv[0] : "transform2d").section(u'/', -1);
    platform = QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM"));
    // Stops one short of the end, so a value always follows. The last -platform wins, and it
    // overrides the environment variable.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            platform = QString::fromLocal8Bit(argv[i + 1]);
    previousHandler = qInstallMessageHandler(Handle);
}

DisplayFailure::~DisplayFailure()
{
    qInstallMessageHandler(previousHandler);
    // The list is emptied as it is taken, and its messages are replayed in the order they came.
    for (const HeldMessage& message : std::exchange(held, {})) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        previousHandler(message.type, context, message.text);
    }
}
