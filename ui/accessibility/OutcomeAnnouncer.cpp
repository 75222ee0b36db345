/*
 * Announces an outcome by renaming a tiny widget and showing it again.
 */
#include "OutcomeAnnouncer.h"

#include "AccessibleRoles.h"

OutcomeAnnouncer::OutcomeAnnouncer(QWidget* parent) : QWidget(parent)
{
    InstallAccessibleRoles();
    setObjectName(QStringLiteral("outcome"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 1, 1);
    hide();
}

void OutcomeAnnouncer::Announce(const QString& outcome)
{
    // Showing a visible widget does nothing, so it is hidden first.
    hide();
    setAccessibleName(outcome);
    show();
}
