/*
 * Assembles the window in three passes and then keeps page stack, navigation pane and route
 * history in step. A click in the pane reaches switchTo, which changes the stack; the stack's
 * change signal then reaches onCurrentWidgetChanged, which updates the pane and the history. What
 * ties the three together is each page's object name, so a page must be registered through
 * addSubInterface before its name is used. Closing the window first stops the workers of the pages
 * that run them.
 */
#include "app/main_window.h"

#include "common/config/config.h"
#include "app/signal_bus.h"
#include "app/style_sheet.h"
#include "components/avatar_widget.h"
#include "kit/navigation/router.h"
#include "kit/window/title_bar.h"
#include "app/stacked_widget.h"
#include "view/resourcepack/generate_resourcepack_interface.h"
#include "view/extract/modpack_extract_interface.h"
#include "view/settings/setting_interface.h"
#include "view/work/work_interface.h"

#include <QApplication>
#include <QDesktopServices>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QUrl>

using namespace qm::kit;

MainWindow::MainWindow()
{
    setTitleBar(new TitleBar(this));
    hBoxLayout = new QHBoxLayout(this);
    widgetLayout = new QHBoxLayout();
    stackWidget = new StackedWidget(this);
    navigationInterface = new NavigationPane(this, true, true);

    workInterface = new WorkInterface(this);
    modpackExtractInterface = new ModpackExtractInterface(this);
    generateResourcepackInterface = new GenerateResourcepackInterface(this);
    settingInterface = new SettingInterface(this);

    // Every widget and page must exist by now: the layout pass places the pane and the stack, and
    // the navigation pass registers the pages.
    initLayout();
    initNavigation();
    initWindow();
}

void MainWindow::initLayout()
{
    hBoxLayout->setSpacing(0);
    hBoxLayout->setContentsMargins(0, 0, 0, 0);
    hBoxLayout->addWidget(navigationInterface);
    hBoxLayout->addLayout(widgetLayout, 1);
    widgetLayout->addWidget(stackWidget);
    // The title bar is in neither layout, so this 48-pixel top margin is what keeps the pages from
    // lying under it.
    widgetLayout->setContentsMargins(0, 48, 0, 0);

    connect(&qm::signalBus(), &qm::SignalBus::supportSignal, this, &MainWindow::onSupport);
    // The pane grows over the window's top strip when it expands; keep the title bar above it.
    connect(navigationInterface, &NavigationPane::displayModeChanged, titleBar(), &QWidget::raise);
    // The bar was created before the pane and the stack, and later siblings are stacked on top, so
    // without this they would cover it.
    titleBar()->raise();
}

void MainWindow::initNavigation()
{
    addSubInterface(workInterface, QStringLiteral("workInterface"), Icon::Edit, tr("工作台"),
                    NavigationItemPosition::Top);
    navigationInterface->addSeparator();
    addSubInterface(modpackExtractInterface, QStringLiteral("toolInterface"), Icon::Scroll,
                    tr("整合包待翻译部分提取"));
    addSubInterface(generateResourcepackInterface, QStringLiteral("resourceInterface"), Icon::Minimize,
                    tr("生成资源包"));
    // This entry has no page behind it: a click opens the support link and leaves the stack and
    // the history alone.
    navigationInterface->addWidget(QStringLiteral("avatar"),
                                   new AvatarWidget(QStringLiteral(":/images/morvane.jpg"), this),
                                   [this](bool) { onSupport(); }, NavigationItemPosition::Bottom);
    addSubInterface(settingInterface, QStringLiteral("settingInterface"), Icon::Setting, tr("设置"),
                    NavigationItemPosition::Bottom);

    qrouter().setDefaultRouteKey(stackWidget, workInterface->objectName());
    // Connected after the pages are added, so stack changes during registration do not enter the
    // route history.
    connect(stackWidget, &StackedWidget::currentWidgetChanged, this, &MainWindow::onCurrentWidgetChanged);
    navigationInterface->setCurrentItem(workInterface->objectName());
    // Index 0 is the work page because it is the first one registered above; moving another
    // registration ahead of it would change the start page.
    stackWidget->setCurrentIndex(0);
}

void MainWindow::initWindow()
{
    setMinimumWidth(760);
    setWindowIcon(QIcon(QStringLiteral(":/images/logo.png")));
    setWindowTitle(QStringLiteral("Quillmere"));
    titleBar()->setObjectName(QStringLiteral("titleBar"));
    titleBar()->setAttribute(Qt::WA_StyledBackground);

    // The available geometry's own offset is deliberately not added.
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    // Centres with the size the window has at this moment: a 1000x700 window on a 1920x1040 area
    // goes to 960 - 500 = 460 and 520 - 350 = 170.
    move(desktop.width() / 2 - width() / 2, desktop.height() / 2 - height() / 2);

    qm::StyleSheet::MAIN_WINDOW.apply(this);
}

void MainWindow::addSubInterface(QWidget *interface, const QString &objectName, const IconSource &icon,
                                 const QString &text, NavigationItemPosition position)
{
    // The name doubles as the pane's item key and the route key, so it has to be unique among the
    // entries.
    interface->setObjectName(objectName);
    stackWidget->addWidget(interface);
    navigationInterface->addItem(objectName, icon, text,
                                 [this, interface](bool triggeredByUser) { switchTo(interface, triggeredByUser); },
                                 true, position, text);
}

void MainWindow::switchTo(QWidget *widget, bool triggerByUser)
{
    stackWidget->setCurrentWidget(widget, !triggerByUser);
}

void MainWindow::onSupport()
{
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(qm::config::SUPPORT_URL)));
}

void MainWindow::onCurrentWidgetChanged(QWidget *widget)
{
    navigationInterface->setCurrentItem(widget->objectName());
    qrouter().push(stackWidget, widget->objectName());
}

// No layout manages the title bar, so each resize places it by hand: a 1000-pixel window gives it
// 954 pixels starting at x = 46.
void MainWindow::resizeEvent(QResizeEvent *)
{
    // The leftmost 46 pixels of the top strip belong to the navigation pane.
    titleBar()->move(46, 0);
    titleBar()->resize(width() - 46, titleBar()->height());
}

void MainWindow::stopWorkers()
{
    workInterface->stop_and_wait();
    modpackExtractInterface->stop_and_wait();
    generateResourcepackInterface->stop_and_wait();
}

void MainWindow::closeEvent(QCloseEvent *e)
{
    // Blocks until the workers have ended, so none is still running when the base class handles
    // the close.
    stopWorkers();
    FramelessWindow::closeEvent(e);
}
