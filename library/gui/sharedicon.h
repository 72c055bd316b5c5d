#pragma once

#include <QIcon>

// The icon of a compiled-in image (":icons/32x32/user.png"), made once for the process and shared
// by every item that shows it. Making an icon from a file reads and decodes the file: a list must
// not do that again for each of its rows. GUI thread only.
const QIcon &sharedIcon(const char *path);
