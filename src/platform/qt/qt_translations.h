// Qt's own dialogs (the file dialog, message boxes' buttons) in Japanese, as the rest of the
// window speaks.
#pragma once

#include <QCoreApplication>

namespace tovrin {

// Installs Qt's Japanese translation of its own texts (qtbase_ja from Qt's translations folder)
// on `app`, whatever the user's locale. False when the system has no such file (Debian's
// qt6-translations-l10n brings it): the dialogs then stay in English.
bool InstallQtTranslations(QCoreApplication& app);

}  // namespace tovrin
