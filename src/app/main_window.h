// The main window: a frameless window with the navigation pane on the left, the animated
// page stack on the right and the four pages, which it builds, names and switches.
#pragma once

#include "kit/icons/icon.h"
#include "kit/navigation/navigation_pane.h"
#include "kit/window/frameless_window.h"

class QHBoxLayout;
class StackedWidget;
class WorkInterface;
class ModpackExtractInterface;
class GenerateResourcepackInterface;
class SettingInterface;

class MainWindow : public qm::kit::FramelessWindow
{
    Q_OBJECT
public:
    MainWindow();

    void addSubInterface(QWidget *interface, const QString &objectName, const qm::kit::IconSource &icon, const QString &text,
                         qm::kit::NavigationItemPosition position = qm::kit::NavigationItemPosition::Scroll);
    void switchTo(QWidget *widget, bool triggerByUser = true);
    // Stops every page's running workers and waits for them; runs when the window closes.
    void stopWorkers();

    QHBoxLayout *hBoxLayout;
    QHBoxLayout *widgetLayout;
    StackedWidget *stackWidget;
    qm::kit::NavigationPane *navigationInterface;
    WorkInterface *workInterface;
    ModpackExtractInterface *modpackExtractInterface;
    GenerateResourcepackInterface *generateResourcepackInterface;
    SettingInterface *settingInterface;

public slots:
    void onSupport();
    void onCurrentWidgetChanged(QWidget *widget);

protected:
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void initLayout();
    void initNavigation();
    void initWindow();
};
