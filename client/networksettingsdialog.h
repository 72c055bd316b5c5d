#pragma once

#include "client/networkdialog.h"

// The dialog of the console's network-settings action: the three network fields alone, filled
// from the saved settings. The console writes the values back when it is accepted.
class NetworkSettingsDialog : public NetworkDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NetworkSettingsDialog)

public:
    explicit NetworkSettingsDialog(QWidget *parent = nullptr);
    ~NetworkSettingsDialog() override;

protected:
    // initializeWindow, then initializeLayout.
    virtual void initialize();
    // Title "Network Settings", icon, minimum width.
    virtual void initializeWindow();
    // The three rows, a line, then OK and Cancel.
    virtual void initializeLayout();
};
