/*
 * Gives Qt a factory that picks an accessible interface by class name, so that listed widgets
 * report a chosen role.
 */
#include "AccessibleRoles.h"

#include "ErrorMessageAccessible.h"

#include <QAccessibleWidget>
#include <QTextEdit>
#include <QWidget>

namespace {

QAccessibleInterface* Create(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("TForm1"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("TImage"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (className == QLatin1String("ErrorBox"))
        return new QAccessibleWidget(widget, QAccessible::AlertMessage);
    if (className == QLatin1String("OutcomeAnnouncer"))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    if (className == QLatin1String("ErrorMessage"))
        return new ErrorMessageAccessible(static_cast<QTextEdit*>(widget));
    // Null leaves the object to Qt, which goes on to its base class's name or another factory.
    return nullptr;
}

} // namespace

void InstallAccessibleRoles()
{
    // The static's initializer runs on the first call alone, so repeated calls install nothing
    // more.
    static const bool installed = [] {
        QAccessible::installFactory(Create);
        return true;
    }();
    (void)installed;
}
