// The settings page.
#pragma once

#include "kit/widgets/scroll_area.h"

// A scroll area with no content or state of its own.
class SettingInterface : public qm::kit::ScrollArea
{
    Q_OBJECT
public:
    explicit SettingInterface(QWidget *parent = nullptr);
};
