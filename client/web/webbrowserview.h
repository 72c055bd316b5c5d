#pragma once

#include <string>

#include <QIcon>
#include <QUrl>

#include "library/gui/abstractviewwindow.h"

class QAction;
class QComboBox;
class QMenu;
class UrlToolButton;
class WebEnginePage;
class WebEngineView;

// The embedded web browser: it shows secure pages only. A typed or received address is loaded
// only when its scheme is https or can be rewritten to it, and every request of the page passes
// the page's request filter; what is refused is said in the status bar for five seconds and the
// previous page stays. The address box keeps the secure addresses shown, newest first visit at
// the top. The window reports nothing to the server or the audit log.
class WebBrowserView final : public AbstractViewWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WebBrowserView)
    Q_PROPERTY(QUrl url READ url WRITE setUrl)

public:
    // How long a refusal stays in the status bar.
    static constexpr int messageTimeout = 5000;

    explicit WebBrowserView(QWidget *parent = nullptr);
    ~WebBrowserView() override;

    // The address in the address box.
    QUrl url() const;

    WebEnginePage *page() const { return m_page; }
    WebEngineView *webView() const { return m_webView; }
    QComboBox *urlComboBox() const { return m_urlComboBox; }
    UrlToolButton *urlToolButton() const { return m_urlToolButton; }
    QMenu *zoomMenu() const { return m_zoomMenu; }
    QAction *zoomInAction() const { return m_zoomInAction; }
    QAction *zoomOutAction() const { return m_zoomOutAction; }
    QAction *resetAction() const { return m_resetAction; }
    QAction *optionsAction() const { return m_optionsAction; }

signals:
    void goToUrl(const QUrl &url);

public slots:
    void receiveEvent(common::Evcode majorEvcode, common::Evcode minorEvcode = 1,
                      const std::string &event = std::string()) override;

    void undoEdit();
    void redoEdit();
    void cutToClipboard();
    void copyToClipboard();
    void pasteFromClipboard();
    void selectAll();
    void back();
    void forward();
    void reload();
    void findText();
    void home();
    void go(int index = -1);
    void activated(int index);
    void returnPressed();
    void setUrl(const QUrl &url);
    void copyLinkToClipboard();
    void zoomIn();
    void zoomOut();
    void zoomTo();
    void reset();
    void options();

    void urlChanged(const QUrl &url);
    void titleChanged(const QString &title);
    void iconChanged(const QIcon &icon);
    void firstPartyUrlInvalid(const QUrl &url);
    void firstPartyUrlInvalidScheme(const QUrl &url);
    void requestUrlInvalid(const QUrl &url);
    void requestUrlInvalidScheme(const QUrl &url);
    void acceptRequest(const QUrl &firstPartyUrl, const QUrl &requestUrl);
    void loadFinished(bool ok);
    void javaScriptErrorMessage(const QString &message, int lineNumber, const QString &sourceId);

private:
    void updateOptions();
    void setCaption(const QString &title);
    // The refusal of an invalid address; typed is shown when the address has no text.
    void showNotValid(const QUrl &url, const QString &typed);
    void showNotSecure(const QUrl &url);
    void fillZoomMenu();

    QAction *m_closeAction = nullptr;
    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;
    QAction *m_cutAction = nullptr;
    QAction *m_copyAction = nullptr;
    QAction *m_pasteAction = nullptr;
    QAction *m_selectAllAction = nullptr;
    QAction *m_findAction = nullptr;
    QAction *m_backAction = nullptr;
    QAction *m_forwardAction = nullptr;
    QAction *m_reloadAction = nullptr;
    QAction *m_homeAction = nullptr;
    UrlToolButton *m_urlToolButton;
    QComboBox *m_urlComboBox;
    QAction *m_goAction = nullptr;
    QAction *m_zoomInAction = nullptr;
    QAction *m_zoomOutAction = nullptr;
    QMenu *m_zoomMenu;
    QAction *m_resetAction = nullptr;
    QAction *m_optionsAction = nullptr;
    QAction *m_aboutAction = nullptr;
    WebEngineView *m_webView;
    WebEnginePage *m_page;
    QString m_typedAddress; // the address box's text when a load last started, before any rewrite
};
