#pragma once

#include <QWidget>

// Tells a screen-reader user what an action did, without moving the focus: an
// empty, unfocusable widget that assistive technologies see as a notification
// named by the outcome. Each announcement shows it anew, which screen readers
// speak at once. It draws nothing and takes no input.
class OutcomeAnnouncer : public QWidget {
    Q_OBJECT

public:
    explicit OutcomeAnnouncer(QWidget* parent);

    void Announce(const QString& outcome);
};
