#pragma once

#include <QPoint>
#include <QSettings>
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

// The program's persistent options: QSettings in the native format and user scope under the
// organization and application names set at start-up ("Pellidor Works Inc" / "DorvanelClient").
//
// Most callers make a short-lived Settings on the stack; the editor and web-browser windows use
// the process-wide instance(). All instances share one store, so a value written through one is
// seen at once by the others. Keys read by plain value() calls and their defaults:
//   "WebBrowser/Options/HomePageUrlIndex" int 0, "WebBrowser/Options/HomePageCustomUrl" text "",
//   "WebBrowser/Options/ZoomFactorIndex" int 9, "WebBrowser/Options/ZoomFactor" real 1.0,
//   "WebBrowser/Options/AllowJavaScriptProgramsToRun" true,
//   "WebBrowser/Options/AllowJavaScriptProgramsToOpenWindows" true,
//   "WebBrowser/Options/AllowJavaScriptProgramsToReadWriteToClipboard" false,
//   "DocumentEditor/Options/..." (see the editor options), "MessageBrowser/Options/ActivationMode"
//   int 0. The network keys belong to NetworkSettings.
class Settings : public QSettings
{
public:
    // Selects the widget name used in the geometry keys.
    enum NameKind
    {
        ClassName = 0,
        ObjectName = 1
    };

    Settings();
    ~Settings() override;

    // The process-wide instance (an ACE singleton, made on first use).
    static Settings *instance();

    // Writes the process-wide instance back to the store and destroys it; the next instance()
    // makes a new one. Called before the application object goes, so that nothing is written
    // after Qt is gone.
    static void releaseInstance();

    // The "PictureDirectory" values of the "MachineSettings/PictureDirectories" array, in order;
    // empty when the array is missing. The home picture directory is never among them: it leads
    // the picture path of its own accord, and is neither stored nor read back (an entry an
    // earlier version stored for it is passed over).
    QStringList getPictureDirectories();

    // Rewrites the array with the list, in order, without the home picture directory.
    void setPictureDirectories(const QStringList &directories);

    // Appends the directory when the list does not hold it yet (exact, case-sensitive
    // comparison) and it is not the home picture directory; otherwise changes nothing.
    void addPictureDirectory(const QString &directory);

    // The home directory + "/" + tr("Pictures") (context Linguist) when that is an existing
    // directory, else the empty text.
    static QString getHomePictureDirectory();

    // The home picture directory (when not empty) followed by the picture directories.
    QStringList getPictureSearchPaths();

    // The web browser's home address: the custom address for index 0 when one is set, else the
    // catalogue address "HomePageChoice<index>Url" for index 1 to 5, and choice 1 otherwise.
    QString getHomePageUrl();

    // Geometry keys: name + "/geometry/" + W + "x" + H + "/size" and ".../pos", W and H being
    // the available size of the widget's screen. The name is the widget's class name (ClassName)
    // or object name (ObjectName); with any other kind, or an empty name, nothing happens.
    // These two need Qt Widgets: they are built into dorvanel::gui, not dorvanel::services.
    void saveWidgetGeometrySettings(QWidget *widget, int nameKind);
    void restoreWidgetGeometrySettings(QWidget *widget, int nameKind, const QSize &defaultSize,
                                       const QPoint &defaultPosition);

    // The same keys by plain values, for a given screen area.
    void saveGeometry(const QString &name, const QSize &screenArea, const QSize &size,
                      const QPoint &position);
    QSize readGeometrySize(const QString &name, const QSize &screenArea, const QSize &defaultSize);
    QPoint readGeometryPosition(const QString &name, const QSize &screenArea,
                                const QPoint &defaultPosition);

private:
    // Opens the groups name, "geometry" and "WxH".
    void beginGeometryGroup(const QString &name, const QSize &screenArea);
    void endGeometryGroup();
};
