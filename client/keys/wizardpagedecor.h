#pragma once

#include <QString>

class QLabel;
class QWidget;
class QWizardPage;

// What every key wizard page shows in the same way: its title, subtitle and logo, and the raised
// horizontal line that separates the parts of a page.
namespace wizardpage {

// Sets the page's title, subtitle and logo (the wizard's logo pixmap, from a resource path).
void decorate(QWizardPage &page, const QString &title, const QString &subTitle,
              const QString &logo);

// A label whose frame is a raised horizontal line.
QLabel *separatorLine(QWidget *parent);

} // namespace wizardpage
