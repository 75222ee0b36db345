#pragma once

#include <QSlider>

// A horizontal track bar. Besides the slider's own signals it raises Change on
// every notification a user's action produces, including those that leave the
// position where it was: an arrow key at the end of the range, or the release
// of the thumb at the end of a drag. A finger on the channel moves it by one
// page however long it stays there.
class TTrackBar : public QSlider {
    Q_OBJECT

public:
    explicit TTrackBar(QWidget* parent = nullptr);

    int Position() const { return value(); }

signals:
    void Change();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
