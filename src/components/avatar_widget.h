// The maker's entry at the foot of the navigation pane: the picture in a small circle and,
// while the pane is expanded, the handle beside it. It stands for no page.
#pragma once

#include "kit/navigation/navigation_widget.h"

#include <QImage>

class AvatarWidget : public qm::kit::NavigationWidget
{
    Q_OBJECT
public:
    explicit AvatarWidget(const QString &image_path, QWidget *parent = nullptr);

    const QImage &avatar() const { return m_avatar; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QImage m_avatar; // scaled once here; painting never rescales
};
