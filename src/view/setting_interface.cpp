/*
 * Builds an empty scroll area and passes the parent on.
 */
#include "view/setting_interface.h"

SettingInterface::SettingInterface(QWidget *parent) : qm::kit::ScrollArea(parent) {}
