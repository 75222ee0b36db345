#include "TTrackBar.h"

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
