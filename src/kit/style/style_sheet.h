// Style sheets per theme. A StyleSheetBase names one sheet for the light and one for the dark
// theme; apply() gives a widget the sheet of the current theme and keeps giving it the sheet of
// every later theme. The kit's own look is one application-wide sheet (see StyleManager), so a
// sheet set on a page or widget always takes precedence over the kit's defaults.
//
// Sheets may use the accent placeholders --AccentHover, --AccentPressed, --AccentText and
// --Accent; they are replaced with the current accent colour whenever a sheet is applied.
// Kit classes live in namespace qm::kit, so style sheets select them as "qm--kit--ClassName".
#pragma once

#include "kit/theme/theme_manager.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

class QWidget;

namespace qm::kit {

class StyleSheetBase
{
public:
    virtual ~StyleSheetBase() = default;

    // Resource or file path of the sheet for a theme; Auto stands for the current theme.
    virtual QString path(Theme theme = Theme::Auto) const = 0;

    // The sheet's text for a theme, placeholders replaced; empty when the file is missing.
    QString content(Theme theme = Theme::Auto) const;

    // Sets the sheet of the current theme on the widget and follows every later theme change.
    void apply(QWidget *widget) const;
};

// Replaces the accent placeholders of a sheet's text.
QString substituteAccent(QString qss, const QColor &accent, Theme resolved);

// Reads a sheet's text (UTF-8); empty when it cannot be read.
QString readStyleSheet(const QString &path);

// The kit's own sheets, one per kind of widget, under ":/qm-kit/qss/<theme>/".
class KitStyleSheet : public StyleSheetBase
{
public:
    explicit KitStyleSheet(QString name) : m_name(std::move(name)) {}
    QString path(Theme theme = Theme::Auto) const override;
    const QString &name() const { return m_name; }

    // Every kit sheet, in the order they are joined into the application sheet.
    static QStringList names();

private:
    QString m_name;
};

// Keeps the application-wide kit sheet and the per-widget sheets of apply() in step with the
// theme and the accent colour. Widgets leave the registry when they are destroyed.
class StyleManager : public QObject
{
    Q_OBJECT
public:
    static StyleManager &instance();

    // Installs the application sheet once a QApplication exists; later calls are cheap.
    static void ensureInstalled();

    void track(QWidget *widget, QString lightPath, QString darkPath);
    // Number of widgets whose sheet follows the theme (for tests of the registry).
    int trackedCount() const;

    // The application sheet for the current theme.
    QString applicationSheet() const;

private:
    StyleManager();
    void refresh();
    void installApplicationSheet();

    struct Entry {
        QPointer<QWidget> widget;
        QString light;
        QString dark;
    };
    std::vector<Entry> m_entries;
    bool m_installed = false;
};

} // namespace qm::kit
