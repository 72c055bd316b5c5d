#pragma once

#include <QString>

class QLabel;
class QTextEdit;
class QWidget;
class QWizardPage;

// What every key wizard page shows in the same way: its title, subtitle and logo, the raised
// horizontal line that separates the parts of a page, and the read-only box of its prose.
namespace wizardpage {

// Sets the page's title, subtitle and logo (the wizard's logo pixmap, from a resource path).
void decorate(QWizardPage &page, const QString &title, const QString &subTitle,
              const QString &logo);

// A label whose frame is a raised horizontal line.
QLabel *separatorLine(QWidget *parent);

// A text box the user can neither edit, focus nor select in, for a page's prose.
QTextEdit *readOnlyText(QWidget *parent);

} // namespace wizardpage
