// A thin progress bar in the accent colour on a faint track.
#pragma once

#include <QProgressBar>

namespace qm::kit {

class ProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    explicit ProgressBar(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {200, 4}; }

protected:
    void paintEvent(QPaintEvent *e) override;
};

} // namespace qm::kit
