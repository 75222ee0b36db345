#include "TTrackBar.h"

#include <QMouseEvent>
#include <QPointingDevice>

TTrackBar::TTrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    connect(this, &QAbstractSlider::valueChanged, this, &TTrackBar::Change);
    connect(this, &QAbstractSlider::sliderReleased, this, &TTrackBar::Change);

    // When an action is reported the slider position already holds its outcome but
    // the value does not yet; if the two agree, no valueChanged follows, so the
    // notification is raised here.
    connect(this, &QAbstractSlider::actionTriggered, this, [this] {
        if (sliderPosition() == value())
            emit Change();
    });
}

void TTrackBar::mousePressEvent(QMouseEvent* event)
{
    QSlider::mousePressEvent(event);
    // Held on the channel, the mouse goes on stepping after half a second.
    // A finger does not: a device that is slow to draw can report a tap's
    // lift only after that, and the tap would go on stepping to the finger.
    if (event->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen)
        setRepeatAction(SliderNoAction);
}
