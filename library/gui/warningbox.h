#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// A modal warning box with one Ok button over a widget, its texts shown as plain text. The box is
// the widget's child, made on the heap and deleted after it ran, so a widget closed while the box
// is open takes the box with it instead of leaving it to a stack frame.
//
//     if (!showWarningBox(this, tr("FileNotWritten")))
//         return;   // this widget went, or its window was closed, while the box was open
//
// Returns false when the widget went, or a window that holds it was closed, while the box ran
// (windowteardown::gone): nothing more is to be done or said for it.
bool showWarningBox(QWidget *parent, const QString &text);

// The same with a title of the caller's; showWarningBox uses "Warning" of the Linguist context.
bool showWarningBox(QWidget *parent, const QString &title, const QString &text);

// A modal box with one Ok button, the icon and title given, over a widget, made and deleted as
// showWarningBox's; its text is shown in the format given (a text of the program's own catalogue
// may carry markup). Returns false as showWarningBox does.
bool showMessageBox(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                    Qt::TextFormat format);
